/*
 * Turns a hand position and lists of touchable cells into a walkable leg, using breadth of choice
 * over the maze graph's distances and routes. NearestLeg tries Leg on each target and keeps the
 * shortest; Leg marks forbidden cells with Blocked, searches with RouteToAny or the graph itself,
 * and Finish turns the cells into world points. An empty cell list means no route throughout, and
 * becomes an empty optional for the caller. The planner holds the graph by reference, so the graph
 * must outlive it.
 */
#include "app/autoplay/RoutePlanner.h"

#include <algorithm>
#include <limits>

namespace ropemaze_app {

using ropemaze::CellWallOpen;

namespace {

bool Contains(const std::vector<int>& cells, int c) {
    return std::find(cells.begin(), cells.end(), c) != cells.end();
}

std::vector<int> Without(const std::vector<int>& cells, const std::vector<int>& removed) {
    std::vector<int> out;
    for (int c : cells)
        if (!Contains(removed, c)) out.push_back(c);
    return out;
}

}  // namespace

RoutePlanner::RoutePlanner(const ropemaze::MazeGraph& graph, CellWallOpen enterFrom,
                           std::vector<int> trapCells)
    : graph_(graph), enterFrom_(enterFrom), traps_(std::move(trapCells)) {}

// Up is positive y. The default's zero vector makes Finish place its extra point on the first
// cell's own centre.
engine::Vector3 RoutePlanner::Outward(CellWallOpen side) {
    switch (side) {
        case CellWallOpen::Left:
            return {-1, 0, 0};
        case CellWallOpen::Right:
            return {1, 0, 0};
        case CellWallOpen::Up:
            return {0, 1, 0};
        case CellWallOpen::Down:
            return {0, -1, 0};
        default:
            return {0, 0, 0};
    }
}

// The own cell comes first and is added whatever the reach; a position outside the maze gives an
// empty list. With cells 1 wide and a thing where four cells meet, each centre is 0.5 away in x
// and y, a squared distance of 0.5, so a reach of 0.8 (0.64 squared) takes in all four.
std::vector<int> RoutePlanner::TouchCells(const ropemaze::MazeGraph& graph,
                                          engine::Vector3 position, float reach) {
    std::vector<int> cells;
    const int own = graph.CellAt(position);
    if (own < 0) return cells;
    cells.push_back(own);
    for (int c = 0; c < graph.CellCount(); ++c) {
        const engine::Vector3 d = graph.Centre(c) - position;
        if (c != own && d.x * d.x + d.y * d.y < reach * reach) cells.push_back(c);
    }
    return cells;
}

// `except` wins over `cells`: a cell in both stays open, which is how a destination remains
// enterable. Cells outside the graph are ignored.
std::vector<bool> RoutePlanner::Blocked(const std::vector<int>& cells,
                                        const std::vector<int>& except) const {
    std::vector<bool> blocked(static_cast<size_t>(graph_.CellCount()), false);
    for (int c : cells)
        if (c >= 0 && c < graph_.CellCount() && !Contains(except, c))
            blocked[static_cast<size_t>(c)] = true;
    return blocked;
}

// A negative distance marks an unreachable cell. If `to` is {7, 3, 9} with distances 4, -1 and 2,
// cell 7 is taken first, 3 is skipped and 9 wins. On a tie the earlier cell stays.
std::vector<int> RoutePlanner::RouteToAny(int from, const std::vector<int>& to,
                                          const std::vector<bool>& blocked) const {
    const std::vector<int> dist = graph_.Distances(from, blocked);
    int best = -1;
    for (int c : to)
        if (c >= 0 && dist[static_cast<size_t>(c)] >= 0 &&
            (best < 0 || dist[static_cast<size_t>(c)] < dist[static_cast<size_t>(best)]))
            best = c;
    return best < 0 ? std::vector<int>{} : graph_.Route(from, best, blocked);
}

// From outside there is one more point than there are cells, so the two lists do not share
// indices.
RouteLeg RoutePlanner::Finish(std::vector<int> cells, bool fromOutside) const {
    RouteLeg leg;
    if (fromOutside && !cells.empty()) {
        // Through the opening from the dog's side, so the hand enters the maze square on.
        const engine::Vector3 out = Outward(enterFrom_) * graph_.CellSize();
        leg.points.push_back(graph_.Centre(cells.front()) + out);
    }
    for (int c : cells) leg.points.push_back(graph_.Centre(c));
    // Moved only now, because the points above are read from `cells`.
    leg.cells = std::move(cells);
    return leg;
}

std::optional<RouteLeg> RoutePlanner::Leg(int fromCell, bool fromOutside,
                                          const std::vector<int>& target,
                                          const std::vector<int>& otherTargets,
                                          PlayGoal goal) const {
    // NearestLeg passes the cells of all targets, this one's included, so they are taken out here
    // before the rest are avoided.
    const std::vector<int> others = Without(otherTargets, target);
    if (goal == PlayGoal::Win) {
        std::vector<int> avoid = traps_;
        avoid.insert(avoid.end(), others.begin(), others.end());
        // Traps are a hard limit: a route through one would lose the level.
        std::vector<int> route = RouteToAny(fromCell, target, Blocked(avoid, target));
        // Second try with other items allowed on the way: taking the wrong item first is accepted
        // when the maze leaves no other route.
        if (route.empty()) route = RouteToAny(fromCell, target, Blocked(traps_, target));
        if (route.empty()) return std::nullopt;
        return Finish(std::move(route), fromOutside);
    }

    // Losing: the trap whose detour is shortest, reached without touching an item, then on to
    // the target without crossing a second trap. A trap beside the target (both touched from
    // one cell) ends the leg there: the hand takes the item and is caught in the same cell.
    std::vector<int> best;
    int bestTrap = -1;
    size_t bestLength = std::numeric_limits<size_t>::max();
    for (int trap : traps_) {
        const std::vector<int> otherTraps = Without(traps_, {trap});
        std::vector<int> avoidIn = others;
        avoidIn.insert(avoidIn.end(), target.begin(), target.end());
        avoidIn.insert(avoidIn.end(), otherTraps.begin(), otherTraps.end());
        // The target is blocked on the way in, so the hand is still empty when it meets the trap.
        // The trap itself is excepted, as it may be one of the target's cells.
        std::vector<int> in = graph_.Route(fromCell, trap, Blocked(avoidIn, {trap}));
        if (in.empty()) continue;
        std::vector<int> out{trap};
        if (!Contains(target, trap)) {
            std::vector<int> avoidOut = others;
            avoidOut.insert(avoidOut.end(), otherTraps.begin(), otherTraps.end());
            out = RouteToAny(trap, target, Blocked(avoidOut, target));
            // As when winning, other items are avoided only if possible, while the other traps
            // stay blocked.
            if (out.empty()) out = RouteToAny(trap, target, Blocked(otherTraps, target));
            if (out.empty()) continue;
        }
        // The trap is counted in both halves, which adds one to every sum and leaves the
        // comparison fair. On a tie the earlier trap stays.
        if (in.size() + out.size() >= bestLength) continue;
        bestLength = in.size() + out.size();
        bestTrap = trap;
        best = in;
        // `out` starts with the trap that already ends `in`, so it is skipped: {5, 6, 7} and {7,
        // 8} join as {5, 6, 7, 8}. With only the trap in `out`, nothing is added.
        best.insert(best.end(), out.begin() + 1, out.end());
    }
    if (bestTrap < 0) return std::nullopt;
    RouteLeg leg = Finish(std::move(best), fromOutside);
    leg.trapCell = bestTrap;
    return leg;
}

std::optional<RouteLeg> RoutePlanner::NearestLeg(engine::Vector3 hand, int entranceCell,
                                                 const std::vector<std::vector<int>>& targets,
                                                 PlayGoal goal) const {
    std::vector<int> all;
    for (const auto& t : targets) all.insert(all.end(), t.begin(), t.end());
    const int handCell = graph_.CellAt(hand);
    const bool outside = handCell < 0;
    const int from = outside ? entranceCell : handCell;
    std::optional<RouteLeg> best;
    for (const auto& target : targets) {
        std::optional<RouteLeg> leg = Leg(from, outside, target, all, goal);
        // Length is counted in cells, and equal legs keep the earlier target.
        if (leg && (!best || leg->cells.size() < best->cells.size())) best = std::move(leg);
    }
    return best;
}

}  // namespace ropemaze_app
