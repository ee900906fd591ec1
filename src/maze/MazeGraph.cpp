/*
 * Rebuilds a maze's grid from the positions and walls of its cell objects and answers path
 * questions on it. FromLayout derives the cell size and bounds, notes which walls are gone, then
 * fills the neighbour lists and the outer openings. CellAt and Centre convert between world points
 * and cell indices through the same origin and cell size. Distances searches the neighbour lists
 * breadth first, and Route walks that result back from the goal.
 */
#include "src/maze/MazeGraph.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <queue>

#include "engine/core/SceneObject.h"
#include "src/maze/CellScript.h"

namespace ropemaze {

namespace {

// An empty reference and a wall object whose own active flag is off both count as an opening.
bool IsOpen(const engine::Ref<engine::SceneObject>& wall) {
    return !wall || !wall->ActiveSelf();
}

}  // namespace

MazeGraph MazeGraph::FromLayout(const engine::SceneObject& root) {
    MazeGraph g;
    // Each early return hands back a graph with zero columns and rows, which CellAt and Distances
    // treat as having no cells.
    if (root.ChildCount() == 0 || root.Child(0).ChildCount() == 0) return g;
    const engine::SceneObject& maze = root.Child(0).Child(0);
    if (maze.ChildCount() < 2) return g;
    engine::Vector3 first = maze.Child(0).GetTransform().Position();
    // The first two cells must be neighbours in one column, since their height difference is taken
    // as the cell size. Two cells of one row differ by 0, and the graph stays empty.
    g.cellSize_ = std::fabs(maze.Child(1).GetTransform().Position().y - first.y);
    if (g.cellSize_ <= 0) return g;
    float minX = first.x, maxX = first.x, minY = first.y, maxY = first.y;
    for (size_t i = 0; i < maze.ChildCount(); ++i) {
        engine::Vector3 p = maze.Child(i).GetTransform().Position();
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // Cells sit on a grid of round numbers; the maze's turned frame adds float noise to world
    // positions, which the grid should not inherit.
    auto snap = [](float v) { return std::round(v * 1e4f) / 1e4f + 0.0f; };
    // The + 0.0f in snap turns a negative zero into plain zero. A tiny positive size can round to
    // 0 here, so it is tested again before it is used as a divisor.
    g.cellSize_ = snap(g.cellSize_);
    if (g.cellSize_ <= 0) return g;
    // A layout whose cells would span more than a grid of kMaxSide on a side is no maze (cells
    // far apart, or almost on top of each other): it would ask for a grid of billions.
    const double columns = std::round((double{maxX} - minX) / g.cellSize_) + 1;
    // Positions are cell centres, so the span is one cell short: centres from 0 to 4 at size 2
    // give 4 / 2 + 1 = 3 rows.
    const double rows = std::round((double{maxY} - minY) / g.cellSize_) + 1;
    // Written as a negation so that a NaN count fails too.
    if (!(columns <= kMaxSide && rows <= kMaxSide)) return g;
    const float half = g.cellSize_ / 2;
    // The origin lies half a cell outside the lowest centres, which puts each centre mid-cell when
    // CellAt rounds down.
    g.origin_ = {snap(minX - half), snap(minY - half), snap(first.z)};
    g.columns_ = static_cast<int>(columns);
    g.rows_ = static_cast<int>(rows);

    // Per cell, which of its four sides is open (left, right, up, down).
    std::vector<std::array<bool, 4>> open(static_cast<size_t>(g.CellCount()),
                                          {false, false, false, false});
    for (size_t i = 0; i < maze.ChildCount(); ++i) {
        const engine::SceneObject& cell = maze.Child(i);
        int index = g.CellAt(cell.GetTransform().Position());
        const auto* script = cell.GetComponent<CellScript>();
        // A grid position without a scripted cell keeps all four sides closed, so nothing links to
        // it.
        if (index < 0 || !script) continue;
        open[static_cast<size_t>(index)] = {IsOpen(script->wallL), IsOpen(script->wallR),
                                            IsOpen(script->wallU), IsOpen(script->wallD)};
    }
    g.links_.assign(static_cast<size_t>(g.CellCount()), {});
    g.outside_.assign(static_cast<size_t>(g.CellCount()), CellWallOpen::Center);
    for (int c = 0; c < g.CellCount(); ++c) {
        const auto& o = open[static_cast<size_t>(c)];
        // With 3 columns, cell 4 is column 1, row 1; its left, right, up and down neighbours are
        // 3, 5, 7 and 1. The edge tests below run before the lookups, keeping indices in range and
        // the end of one row from joining the start of the next.
        const int x = g.Column(c), y = g.Row(c);
        // A passage needs both cells' walls gone; the maze always opens them in pairs.
        if (x > 0 && o[0] && open[static_cast<size_t>(c - 1)][1])
            g.links_[static_cast<size_t>(c)].push_back(c - 1);
        if (x + 1 < g.columns_ && o[1] && open[static_cast<size_t>(c + 1)][0])
            g.links_[static_cast<size_t>(c)].push_back(c + 1);
        if (y + 1 < g.rows_ && o[2] && open[static_cast<size_t>(c + g.columns_)][3])
            g.links_[static_cast<size_t>(c)].push_back(c + g.columns_);
        if (y > 0 && o[3] && open[static_cast<size_t>(c - g.columns_)][2])
            g.links_[static_cast<size_t>(c)].push_back(c - g.columns_);
        // Only one side is kept: a corner cell open both left and up reports Left.
        CellWallOpen& side = g.outside_[static_cast<size_t>(c)];
        if (x == 0 && o[0])
            side = CellWallOpen::Left;
        else if (x + 1 == g.columns_ && o[1])
            side = CellWallOpen::Right;
        else if (y + 1 == g.rows_ && o[2])
            side = CellWallOpen::Up;
        else if (y == 0 && o[3])
            side = CellWallOpen::Down;
    }
    return g;
}

int MazeGraph::CellAt(engine::Vector3 world) const {
    if (columns_ == 0) return -1;
    // Compared before the conversion: a point far outside would not fit an int.
    const float fx = std::floor((world.x - origin_.x) / cellSize_);
    // With origin -1 and size 2, y = 0.9 falls in row 0 and y = 1 in row 1, so a shared edge
    // belongs to the higher cell.
    const float fy = std::floor((world.y - origin_.y) / cellSize_);
    if (!(fx >= 0 && fy >= 0 && fx < static_cast<float>(columns_) &&
          fy < static_cast<float>(rows_)))
        return -1;
    return static_cast<int>(fx) + static_cast<int>(fy) * columns_;
}

engine::Vector3 MazeGraph::Centre(int cell) const {
    return {origin_.x + (Column(cell) + 0.5f) * cellSize_,
            origin_.y + (Row(cell) + 0.5f) * cellSize_, origin_.z};
}

CellWallOpen MazeGraph::OpenSide(int cell) const {
    return outside_[static_cast<size_t>(cell)];
}

// Breadth-first search: cells leave the queue in order of distance, so the first value a cell gets
// is its shortest. `blocked` is either empty or holds one entry per cell.
std::vector<int> MazeGraph::Distances(int from, const std::vector<bool>& blocked) const {
    std::vector<int> dist(static_cast<size_t>(CellCount()), -1);
    if (from < 0 || from >= CellCount()) return dist;
    std::queue<int> q;
    dist[static_cast<size_t>(from)] = 0;
    q.push(from);
    while (!q.empty()) {
        int c = q.front();
        q.pop();
        for (int n : Neighbours(c)) {
            // The -1 also marks a cell as not yet visited.
            if (dist[static_cast<size_t>(n)] >= 0) continue;
            if (!blocked.empty() && blocked[static_cast<size_t>(n)]) continue;
            dist[static_cast<size_t>(n)] = dist[static_cast<size_t>(c)] + 1;
            q.push(n);
        }
    }
    return dist;
}

std::vector<int> MazeGraph::Route(int from, int to, const std::vector<bool>& blocked) const {
    std::vector<int> dist = Distances(from, blocked);
    // A `from` outside the grid leaves all distances at -1, so it ends here as well.
    if (to < 0 || to >= CellCount() || dist[static_cast<size_t>(to)] < 0) return {};
    std::vector<int> route{to};
    for (int c = to; c != from;) {
        for (int n : Neighbours(c)) {
            // Such a neighbour exists for each cell but the start, because links are made in both
            // directions and the cell was reached from one. The break matters: `c` has just
            // changed, and further comparisons would use the new cell's distance.
            if (dist[static_cast<size_t>(n)] == dist[static_cast<size_t>(c)] - 1) {
                c = n;
                break;
            }
        }
        route.push_back(c);
    }
    std::reverse(route.begin(), route.end());
    return route;
}

}  // namespace ropemaze
