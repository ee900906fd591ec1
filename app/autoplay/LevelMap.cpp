/*
 * Boils an instantiated layout down to cell numbers for route planning. Every position goes
 * through the graph built from the same layout, and targets and traps share one reach rule.
 */
#include "app/autoplay/LevelMap.h"

#include "app/autoplay/RoutePlanner.h"
#include "engine/core/SceneObject.h"
#include "src/game/model/LevelPrefab.h"

namespace ropemaze_app {

// The graph is filled first because CellAt and TouchCells both work on it. A cell within reach of
// two traps is listed twice in trapCells.
LevelMap LevelMap::Read(const ropemaze::LevelPrefab& layout) {
    LevelMap m;
    m.graph = ropemaze::MazeGraph::FromLayout(layout.Owner());
    m.mode = layout.GameMode;
    m.enterFrom = layout.EnterFrom;
    m.startCell = m.graph.CellAt(layout.StartPos);
    for (const auto& marker : layout.go_Targets)
        if (marker) m.targets.push_back(m.TouchCells(marker->GetTransform().Position()));
    for (const auto& marker : layout.go_Traps)
        if (marker)
            for (int c : m.TouchCells(marker->GetTransform().Position())) m.trapCells.push_back(c);
    return m;
}

std::vector<int> LevelMap::TouchCells(engine::Vector3 position) const {
    return RoutePlanner::TouchCells(graph, position, kTouchReach * graph.CellSize());
}

}  // namespace ropemaze_app
