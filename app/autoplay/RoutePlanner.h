#pragma once
// Plans the bot finger's routes through a level's maze, cell centre to cell centre, over the
// graph of open passages read from the layout's cells.
//
// The hand touches whatever lies near the centre of the cell it is in, so a thing is given
// as the cells it can be touched from: its own cell, or the four cells around it when it
// stands at the middle of a room. A leg from outside the maze (the dog waits beyond the
// opening) comes in through the entrance, one cell out first; a leg from inside starts in
// the hand's own cell. A winning leg keeps out of every trap, and out of the cells of other
// items still waiting (the empty hand takes whatever item it reaches first). A losing leg
// first walks into a trap and then on to the target, so the way back along the rope (or the
// runner's run along the drawn path) crosses the trap while carrying.

#include <optional>
#include <vector>

#include "app/autoplay/AutoplayOptions.h"
#include "engine/core/Vector.h"
#include "src/game/model/GameEnums.h"
#include "src/maze/MazeGraph.h"

namespace ropemaze_app {

struct RouteLeg {
    std::vector<int> cells;               // cells in walking order, a target cell last
    std::vector<engine::Vector3> points;  // world points for the finger, that cell's centre last
    int trapCell = -1;                    // the trap walked into (losing legs), else -1
};

class RoutePlanner {
public:
    // `enterFrom`: the open outer side of the entrance, which legs from outside come in
    // through. `trapCells`: every cell a trap can be touched from.
    RoutePlanner(const ropemaze::MazeGraph& graph, ropemaze::CellWallOpen enterFrom,
                 std::vector<int> trapCells);

    // A leg from `fromCell` (the entrance, when `fromOutside`) to the nearest of `target`'s
    // cells, keeping out of `otherTargets` when the maze allows it. Nothing when the target
    // cannot be reached, or (losing) when no trap can be.
    std::optional<RouteLeg> Leg(int fromCell, bool fromOutside, const std::vector<int>& target,
                                const std::vector<int>& otherTargets, PlayGoal goal) const;
    // The shortest of the legs to each of `targets` (each a target's touch cells), the others
    // kept out of, for a hand at `hand`: from its own cell, or in through the entrance at
    // `entranceCell` when it is still outside the maze. Nothing when no target can be reached.
    std::optional<RouteLeg> NearestLeg(engine::Vector3 hand, int entranceCell,
                                       const std::vector<std::vector<int>>& targets,
                                       PlayGoal goal) const;

    bool HasTraps() const { return !traps_.empty(); }
    // One cell step out of the maze through `side` (zero for Center).
    static engine::Vector3 Outward(ropemaze::CellWallOpen side);
    // The cells whose centre lies within `reach` of `position`: where the hand touches a thing
    // standing there. Always holds the thing's own cell.
    static std::vector<int> TouchCells(const ropemaze::MazeGraph& graph, engine::Vector3 position,
                                       float reach);

private:
    std::vector<bool> Blocked(const std::vector<int>& cells, const std::vector<int>& except) const;
    // A shortest route to the nearest cell of `to`, empty when none is reachable.
    std::vector<int> RouteToAny(int from, const std::vector<int>& to,
                                const std::vector<bool>& blocked) const;
    RouteLeg Finish(std::vector<int> cells, bool fromOutside) const;

    const ropemaze::MazeGraph& graph_;
    ropemaze::CellWallOpen enterFrom_;
    std::vector<int> traps_;
};

}  // namespace ropemaze_app
