#include "app/autoplay/RoutePlanner.h"

#include <limits>

namespace ropemaze_app {

using ropemaze::CellWallOpen;
using ropemaze::GamePlayType;

RoutePlanner::RoutePlanner(const ropemaze::MazeGraph& graph, GamePlayType mode, int startCell,
                           CellWallOpen enterFrom, std::vector<int> trapCells)
    : graph_(graph), mode_(mode), start_(startCell), enterFrom_(enterFrom),
      traps_(std::move(trapCells)) {}

engine::Vector3 RoutePlanner::Outward(CellWallOpen side) {
    switch (side) {
        case CellWallOpen::Left: return {-1, 0, 0};
        case CellWallOpen::Right: return {1, 0, 0};
        case CellWallOpen::Up: return {0, 1, 0};
        case CellWallOpen::Down: return {0, -1, 0};
        default: return {0, 0, 0};
    }
}

std::vector<bool> RoutePlanner::Blocked(const std::vector<int>& cells, int except) const {
    std::vector<bool> blocked(static_cast<size_t>(graph_.CellCount()), false);
    for (int c : cells)
        if (c >= 0 && c < graph_.CellCount() && c != except) blocked[static_cast<size_t>(c)] = true;
    return blocked;
}

// A shortest route that keeps out of `avoid` (apart from its own ends), or, when the maze
// leaves no such way, a plain shortest route.
std::vector<int> RoutePlanner::RouteAvoiding(int from, int to, const std::vector<int>& avoid) const {
    std::vector<bool> blocked = Blocked(avoid, to);
    std::vector<int> route = graph_.Route(from, to, blocked);
    return route.empty() ? graph_.Route(from, to) : route;
}

RouteLeg RoutePlanner::Finish(std::vector<int> cells) const {
    RouteLeg leg;
    if (mode_ == GamePlayType::FindItemInMaze && !cells.empty()) {
        // Through the opening from the dog's side, so the hand enters the maze square on.
        const engine::Vector3 out = Outward(enterFrom_) * graph_.CellSize();
        leg.points.push_back(graph_.Centre(cells.front()) + out);
    }
    for (int c : cells) leg.points.push_back(graph_.Centre(c));
    leg.cells = std::move(cells);
    return leg;
}

std::optional<RouteLeg> RoutePlanner::Leg(int targetCell, const std::vector<int>& otherTargets,
                                          PlayGoal goal) const {
    std::vector<int> others;
    for (int c : otherTargets)
        if (c != targetCell) others.push_back(c);

    if (goal == PlayGoal::Win) {
        std::vector<int> avoid = traps_;
        avoid.insert(avoid.end(), others.begin(), others.end());
        // Traps are a hard limit: a route through one would lose the level.
        std::vector<int> route = graph_.Route(start_, targetCell, Blocked(avoid, targetCell));
        if (route.empty()) route = graph_.Route(start_, targetCell, Blocked(traps_, targetCell));
        if (route.empty()) return std::nullopt;
        return Finish(std::move(route));
    }

    // Losing: the trap whose detour is shortest, reached without touching an item, then on to
    // the target without crossing a second trap.
    std::vector<int> best;
    int bestTrap = -1;
    size_t bestLength = std::numeric_limits<size_t>::max();
    for (int trap : traps_) {
        std::vector<int> avoidIn = others;
        avoidIn.push_back(targetCell);
        for (int t : traps_)
            if (t != trap) avoidIn.push_back(t);
        std::vector<int> in = graph_.Route(start_, trap, Blocked(avoidIn, trap));
        if (in.empty()) continue;
        std::vector<int> avoidOut = others;
        for (int t : traps_)
            if (t != trap) avoidOut.push_back(t);
        std::vector<int> out = RouteAvoiding(trap, targetCell, avoidOut);
        if (out.empty()) continue;
        if (in.size() + out.size() >= bestLength) continue;
        bestLength = in.size() + out.size();
        bestTrap = trap;
        best = in;
        best.insert(best.end(), out.begin() + 1, out.end());
    }
    if (bestTrap < 0) return std::nullopt;
    RouteLeg leg = Finish(std::move(best));
    leg.trapCell = bestTrap;
    return leg;
}

}  // namespace ropemaze_app
