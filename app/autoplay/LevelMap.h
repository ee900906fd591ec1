#pragma once
// What the bot needs to know of a level layout to plan its routes: the maze graph, the start
// cell, and the cells from which the items (or the goal) and the traps can be touched.

#include <vector>

#include "src/game/model/GameEnums.h"
#include "src/maze/MazeGraph.h"

namespace engine {
struct Vector3;
}

namespace ropemaze {
class LevelPrefab;
}

namespace ropemaze_app {

struct LevelMap {
    // The hand probes around its cell's centre (0.45) and finds things whose colliders reach
    // into that circle (items, coins and traps are at most 0.35 across): a thing is touched
    // from every cell whose centre lies closer than this, in cells.
    static constexpr float kTouchReach = 0.8f;

    ropemaze::MazeGraph graph;
    ropemaze::GamePlayType mode = ropemaze::GamePlayType::FindItemInMaze;
    ropemaze::CellWallOpen enterFrom = ropemaze::CellWallOpen::Center;
    int startCell = -1;
    std::vector<std::vector<int>>
        targets;                 // touch cells per target marker; maze-runner: the goal first
    std::vector<int> trapCells;  // every cell a trap is touched from

    // Reads an instantiated layout (the LevelPrefab on its root).
    static LevelMap Read(const ropemaze::LevelPrefab& layout);
    // Where a thing standing at `position` is touched from.
    std::vector<int> TouchCells(engine::Vector3 position) const;
};

}  // namespace ropemaze_app
