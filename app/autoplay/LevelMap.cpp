#include "app/autoplay/LevelMap.h"

#include "engine/core/SceneObject.h"
#include "src/game/LevelPrefab.h"

namespace ropemaze_app {

LevelMap LevelMap::Read(const ropemaze::LevelPrefab& layout) {
    LevelMap m;
    m.graph = ropemaze::MazeGraph::FromLayout(layout.Owner());
    m.mode = layout.GameMode;
    m.enterFrom = layout.EnterFrom;
    m.startCell = m.graph.CellAt(layout.StartPos);
    auto cells = [&](const std::vector<engine::Ref<ropemaze::MapLegend>>& markers, std::vector<int>& out) {
        for (const auto& marker : markers)
            if (marker) out.push_back(m.graph.CellAt(marker->GetTransform().Position()));
    };
    cells(layout.go_Targets, m.targetCells);
    cells(layout.go_Traps, m.trapCells);
    cells(layout.go_Coins, m.coinCells);
    return m;
}

}  // namespace ropemaze_app
