#pragma once
// Plans the bot finger's routes through a level's maze, cell centre to cell centre, over the
// graph of open passages read from the layout's cells.
//
// A find-item leg starts one cell outside the entrance (the dog waits beyond the opening)
// and ends at an item; a maze-runner route starts at the start cell and ends at the goal.
// A winning leg keeps out of every trap cell, and out of the cells of other items still
// waiting (the empty hand takes whatever item it reaches first). A losing leg first walks
// into a trap and then on to the target, so the way back along the rope (or the runner's
// run along the drawn path) crosses the trap while carrying.

#include <optional>
#include <vector>

#include "app/autoplay/AutoplayOptions.h"
#include "engine/core/Vector.h"
#include "src/game/GameEnums.h"
#include "src/maze/MazeGraph.h"

namespace ropemaze_app {

struct RouteLeg {
    std::vector<int> cells;               // cells in walking order, the target last
    std::vector<engine::Vector3> points;  // world points for the finger, the target's centre last
    int trapCell = -1;                    // the trap walked into (losing legs), else -1
};

class RoutePlanner {
public:
    // `startCell`: the entrance cell (find-item) or the start cell (maze-runner); `enterFrom`:
    // the open outer side of the entrance, which find-item legs come in through.
    RoutePlanner(const ropemaze::MazeGraph& graph, ropemaze::GamePlayType mode, int startCell,
                 ropemaze::CellWallOpen enterFrom, std::vector<int> trapCells);

    // A leg to `targetCell`, avoiding the cells in `otherTargets` when the maze allows it.
    // Nothing when the target cannot be reached, or (losing) when no trap can be.
    std::optional<RouteLeg> Leg(int targetCell, const std::vector<int>& otherTargets,
                                PlayGoal goal) const;

    bool HasTraps() const { return !traps_.empty(); }
    // One cell step out of the maze through `side` (zero for Center).
    static engine::Vector3 Outward(ropemaze::CellWallOpen side);

private:
    std::vector<bool> Blocked(const std::vector<int>& cells, int except) const;
    std::vector<int> RouteAvoiding(int from, int to, const std::vector<int>& avoid) const;
    RouteLeg Finish(std::vector<int> cells) const;

    const ropemaze::MazeGraph& graph_;
    ropemaze::GamePlayType mode_;
    int start_;
    ropemaze::CellWallOpen enterFrom_;
    std::vector<int> traps_;
};

}  // namespace ropemaze_app
