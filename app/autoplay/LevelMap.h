#pragma once
// What the bot needs to know of a level layout to plan its routes: the maze graph and the
// cells of the start, the items (or the goal), the traps and the coins.

#include <vector>

#include "src/game/GameEnums.h"
#include "src/maze/MazeGraph.h"

namespace ropemaze {
class LevelPrefab;
}

namespace ropemaze_app {

struct LevelMap {
    ropemaze::MazeGraph graph;
    ropemaze::GamePlayType mode = ropemaze::GamePlayType::FindItemInMaze;
    ropemaze::CellWallOpen enterFrom = ropemaze::CellWallOpen::Center;
    int startCell = -1;
    std::vector<int> targetCells;  // in marker order; maze-runner: the goal first
    std::vector<int> trapCells;
    std::vector<int> coinCells;

    // Reads an instantiated layout (the LevelPrefab on its root).
    static LevelMap Read(const ropemaze::LevelPrefab& layout);
};

}  // namespace ropemaze_app
