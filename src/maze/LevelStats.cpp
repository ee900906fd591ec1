/*
 * Computes the difficulty figures of a finished layout. Measure takes the start, targets, traps
 * and coins from the LevelPrefab, rebuilds the corridors as a MazeGraph and routes from the
 * start's cell to each target. Both failure checks come before `out` is reset, so a failed call
 * leaves it as it was.
 */
#include "src/maze/LevelStats.h"

#include <algorithm>
#include <vector>

#include "engine/core/SceneObject.h"
#include "src/game/model/LevelPrefab.h"
#include "src/maze/MazeGraph.h"

namespace ropemaze {

bool LevelStats::Measure(const engine::SceneObject& root, LevelStats& out, std::string& error) {
    const auto* layout = root.GetComponent<LevelPrefab>();
    if (!layout) {
        error = "the root has no LevelPrefab";
        return false;
    }
    const MazeGraph g = MazeGraph::FromLayout(root);
    if (g.CellCount() == 0) {
        error = "no maze cells under the root";
        return false;
    }
    out = {};
    out.runner = layout->GameMode == GamePlayType::MazeRunner;
    out.columns = g.Columns();
    out.rows = g.Rows();
    out.traps = static_cast<int>(layout->go_Traps.size());
    for (const auto& coin : layout->go_Coins) {
        if (!coin) continue;
        ++out.coins;
        out.coinValue += coin->CoinValue;
    }

    // A maze-runner level has one goal; any further markers are not targets.
    const size_t targets =
        out.runner ? std::min<size_t>(layout->go_Targets.size(), 1) : layout->go_Targets.size();
    out.targets = static_cast<int>(targets);
    const int start = g.CellAt(layout->StartPos);
    // Marks cells by index, so a stretch shared by several routes counts once in routeCells.
    std::vector<bool> covered(static_cast<size_t>(g.CellCount()), false);
    for (size_t i = 0; i < targets; ++i) {
        const auto& t = layout->go_Targets[i];
        const std::vector<int> route =
            t ? g.Route(start, g.CellAt(t->GetTransform().Position())) : std::vector<int>{};
        // An unset target is treated like an unreachable one.
        if (route.empty()) {
            out.routeToFarthest = -1;
            continue;
        }
        // Once -1 is set it stays, whatever later targets give. A route lists its cells, so five
        // cells make four steps.
        if (out.routeToFarthest >= 0)
            out.routeToFarthest = std::max(out.routeToFarthest, static_cast<int>(route.size()) - 1);
        for (int c : route) covered[static_cast<size_t>(c)] = true;
    }
    out.routeCells = static_cast<int>(std::count(covered.begin(), covered.end(), true));
    return true;
}

}  // namespace ropemaze
