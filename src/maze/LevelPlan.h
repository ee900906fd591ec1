#pragma once
// What the shipped level N is made of: the designer's difficulty curve written down as
// rules, so every level can be rebuilt from its number. Small mazes with nothing in the way
// come first; mazes grow and then level off, traps arrive from the fourth level, some later
// levels hide several items, and about every fourth level is a maze-runner level.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Vector.h"
#include "src/game/model/GameEnums.h"

namespace ropemaze {

struct LevelPlan {
    int index = 0;
    uint32_t seed = 0;  // of the maze and of every placement choice
    GamePlayType mode = GamePlayType::FindItemInMaze;
    int columns = 4, rows = 6;
    MazeStyle style = MazeStyle::EdgeToCenter;
    bool reverseStartEnd = false;           // start in the middle, goal on the border
    engine::Vector2 exitRange{0.5f, 0.5f};  // rank of the start among the border cells
    int items = 1;                          // items to find (maze-runner: the goal)
    int traps = 0;
    std::vector<int> trapIds;  // trap template numbers to draw from
    int routeCoins = 1;        // coins on the way to the items
    int detourCoins = 0;       // coins at the ends of side branches
    int coinValue = 5;         // reward of a route coin; detour coins give twice this
    std::string background;    // catalogue path of the picture behind the maze
};

// Shipped levels: 0 .. kShippedLevelCount - 1.
inline constexpr int kShippedLevelCount = 60;
// The largest maze a level gets.
inline constexpr int kMostColumns = 10, kMostRows = 18;
// The level backgrounds, one per theme, in the order the themes come.
inline constexpr const char* kBackgrounds[] = {
    "Sprites/Backgrounds/bg_garden", "Sprites/Backgrounds/bg_beach", "Sprites/Backgrounds/bg_snow",
    "Sprites/Backgrounds/bg_autumn", "Sprites/Backgrounds/bg_night"};
// Every trap template number a plan may use.
inline constexpr int kTrapTemplateCount = 4;

LevelPlan PlanLevel(int index);

}  // namespace ropemaze
