#include "src/maze/LevelPlan.h"

#include <algorithm>
#include <iterator>

namespace ropemaze {

namespace {
// A fixed base, so level N is the same maze on every machine and every rebake.
constexpr uint32_t kBaseSeed = 0x5EED1000u;
}  // namespace

LevelPlan PlanLevel(int index) {
    LevelPlan p;
    p.index = index;
    p.seed = kBaseSeed + static_cast<uint32_t>(index) * 7919u;
    const int n = std::max(index, 0);

    // Every fourth level (the fourth, eighth, ...) is a maze-runner level.
    p.mode = n % 4 == 3 ? GamePlayType::MazeRunner : GamePlayType::FindItemInMaze;

    // Size grows by two columns every ten levels, portrait-shaped (rows about 1.5 x columns,
    // two more in the second half of each ten), from 4 x 6 up to 10 x 18 by the fortieth
    // level, and then stays: a bigger maze would take a player more than a few minutes and
    // shrink its corridors, the dog and its owner on a phone's screen. Later levels get
    // harder through their traps and items instead.
    p.columns = std::min(4 + 2 * (n / 10), kMostColumns);
    p.rows = std::min(2 * ((p.columns * 3 + 2) / 4) + 2 * ((n % 10) / 5), kMostRows);

    // Find-item levels mostly hide the item in the centre room; every third one goes from
    // border to border. Maze-runner levels alternate between running out of the centre and
    // running across.
    if (p.mode == GamePlayType::FindItemInMaze) {
        p.style = n % 3 == 2 ? MazeStyle::EdgeToEdge : MazeStyle::EdgeToCenter;
    } else {
        p.style = (n / 4) % 2 == 0 ? MazeStyle::EdgeToEdge : MazeStyle::EdgeToCenter;
        p.reverseStartEnd = p.style == MazeStyle::EdgeToCenter;
    }
    // The start drifts from a middling distance to the far side as levels go on.
    const float t = std::min(n / 40.0f, 1.0f);
    p.exitRange = {0.3f + 0.5f * t, 0.6f + 0.4f * t};

    // Several items in some later find-item levels.
    if (p.mode == GamePlayType::FindItemInMaze && n >= 12) {
        if (n % 5 == 0)
            p.items = n >= 40 ? 3 : 2;
        else if (n % 5 == 2 && n >= 30)
            p.items = 2;
    }

    // Traps from the fourth level on, more and more varied.
    if (n >= 3) {
        p.traps = std::min(1 + (n - 3) / 8, 7);
        const int kinds = n < 15 ? 1 : n < 30 ? 2 : n < 45 ? 3 : kTrapTemplateCount;
        for (int id = 1; id <= kinds; ++id) p.trapIds.push_back(id);
    }

    // Coins in every level: some on the way, and later some worth a detour.
    p.routeCoins = std::min(1 + n / 10, 4);
    p.detourCoins = n < 2 ? 0 : std::min(1 + n / 12, 5);
    p.coinValue = 5 + 5 * (n / 20);

    // A new theme with every new maze size, so a bigger maze also looks like a new place;
    // past the last theme they come round again.
    constexpr int themes = static_cast<int>(std::size(kBackgrounds));
    p.background = kBackgrounds[(n / 10) % themes];
    return p;
}

}  // namespace ropemaze
