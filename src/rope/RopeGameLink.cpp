/*
 * Keeps one program-wide pointer to the level's link and falls back to a built-in idle link, so
 * callers of Current need no null check on the link itself.
 */
#include "src/rope/RopeGameLink.h"

namespace ropemaze {

namespace {

// Used until a level is being played: nothing to probe, no input taken.
class NoLevelLink final : public RopeGameLink {
public:
    // With the state fixed at Wait, IsFindItem is true on this link while IsPlaying stays false.
    GamePlayType GameMode() const override { return GamePlayType::FindItemInMaze; }
    GameState State() const override { return GameState::Wait; }
    bool IsEnding() const override { return false; }
    LevelPrefab* CurrentLevelPrefab() const override { return nullptr; }
    int32_t LayerMaskPickCheck() const override { return 0; }
    MazeRunnerDogPrefab* mouth() const override { return nullptr; }
    MazeRunnerDogPrefab* goDog() const override { return nullptr; }
    CollectionItemConfig* currentDogConfig() const override { return nullptr; }
};

// Not owned: a link must be uninstalled before it is destroyed, or Current would return a dangling
// reference.
RopeGameLink* installed = nullptr;

}  // namespace

RopeGameLink& RopeGameLink::Current() {
    static NoLevelLink fallback;
    return installed ? *installed : fallback;
}

void RopeGameLink::Install(RopeGameLink* link) {
    installed = link;
}

}  // namespace ropemaze
