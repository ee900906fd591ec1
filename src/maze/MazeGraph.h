#pragma once
// The walkable structure of a built maze: which cells join which, read back from the walls
// of a level layout's cells. The level baker places markers with it and checks levels
// (routes that avoid traps) without physics or a navigation mesh.

#include <vector>

#include "engine/core/Vector.h"
#include "src/game/model/GameEnums.h"

namespace engine {
class SceneObject;
}

namespace ropemaze {

class MazeGraph {
public:
    // Most columns or rows a layout is read as (shipped mazes are under 30).
    static constexpr int kMaxSide = 1024;

    // Reads the cells of a layout tree (root → maze parent → maze → cells, each with a
    // CellScript). Empty (no cells) when the tree has another shape or a larger grid.
    static MazeGraph FromLayout(const engine::SceneObject& root);

    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    int CellCount() const { return columns_ * rows_; }
    float CellSize() const { return cellSize_; }

    // Cell index (column + row x columns, from the bottom-left, 0-based) containing a world
    // point, or -1 outside the grid.
    int CellAt(engine::Vector3 world) const;
    engine::Vector3 Centre(int cell) const;
    int Column(int cell) const { return cell % columns_; }
    int Row(int cell) const { return cell / columns_; }

    // Cells joined to `cell` by an open passage.
    const std::vector<int>& Neighbours(int cell) const { return links_[static_cast<size_t>(cell)]; }
    // The side of the outer wall that is open at this cell (Center when none is).
    CellWallOpen OpenSide(int cell) const;

    // Steps from `from` to every cell, never entering a blocked cell (the start is never
    // blocked); -1 where unreachable.
    std::vector<int> Distances(int from, const std::vector<bool>& blocked = {}) const;
    // A shortest route of cells from `from` to `to` (both included), empty when none.
    std::vector<int> Route(int from, int to, const std::vector<bool>& blocked = {}) const;

private:
    int columns_ = 0, rows_ = 0;
    float cellSize_ = 1;
    engine::Vector3 origin_;  // lower-left corner of the grid
    std::vector<std::vector<int>> links_;
    std::vector<CellWallOpen> outside_;
};

}  // namespace ropemaze
