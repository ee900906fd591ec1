#pragma once
// What a level layout asks of the player, in numbers a designer compares across the set:
// the maze's size, how far the targets lie from the start along the corridors, and how many
// traps and coins it holds. The level baker prints these as the difficulty table.

#include <string>

namespace engine {
class SceneObject;
}

namespace ropemaze {

struct LevelStats {
    bool runner = false;  // maze-runner level (else find-item)
    int columns = 0, rows = 0;
    int targets = 0;  // items to find, or 1 for the maze-runner goal
    // Steps from the start's cell to the farthest target's along the corridors (-1 when a
    // target cannot be reached), and the distinct cells the routes to all targets cover:
    // with several items the second tells how much of the maze the rope must reach into.
    int routeToFarthest = 0;
    int routeCells = 0;
    int traps = 0;
    int coins = 0, coinValue = 0;  // markers and the coins they award together

    // Fails (returns false with `error`) when `root` is not a level layout with cells.
    static bool Measure(const engine::SceneObject& root, LevelStats& out, std::string& error);
};

}  // namespace ropemaze
