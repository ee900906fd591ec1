#pragma once
// A headless engine with every module but drawing, the game's types, and a level link whose
// answers each test sets: what the hand and rope read from the level being played.

#include <gtest/gtest.h>

#include "engine/audio/AudioOutput.h"
#include "engine/platform/EngineModules.h"
#include "engine/render/RenderDevice.h"
#include "src/game/GameTypes.h"
#include "src/rope/RopeGameLink.h"
#include "tests/support/TestEngine.h"

namespace rope_test {

struct TestLink final : ropemaze::RopeGameLink {
    ropemaze::GamePlayType mode = ropemaze::GamePlayType::FindItemInMaze;
    ropemaze::GameState state = ropemaze::GameState::Playing;
    bool ending = false;
    ropemaze::LevelPrefab* level = nullptr;
    int32_t pickMask = 0;
    ropemaze::MazeRunnerDogPrefab* head = nullptr;
    ropemaze::MazeRunnerDogPrefab* dog = nullptr;
    ropemaze::CollectionItemConfig* dogConfig = nullptr;
    bool autoMoveBack = false;

    ropemaze::GamePlayType GameMode() const override { return mode; }
    ropemaze::GameState State() const override { return state; }
    bool IsEnding() const override { return ending; }
    ropemaze::LevelPrefab* CurrentLevelPrefab() const override { return level; }
    int32_t LayerMaskPickCheck() const override { return pickMask; }
    ropemaze::MazeRunnerDogPrefab* mouth() const override { return head; }
    ropemaze::MazeRunnerDogPrefab* goDog() const override { return dog; }
    ropemaze::CollectionItemConfig* currentDogConfig() const override { return dogConfig; }
    bool IsHandAutoMoveBack() const override { return autoMoveBack; }
};

class RopeTest : public testing_support::EngineTest {
protected:
    explicit RopeTest(bool render = false) {
        engine::ModuleOptions options;
        options.render = render;
        engine::InstallEngineModules(engine, std::move(options));
        ropemaze::RegisterGameTypes();
        ropemaze::RopeGameLink::Install(&link);
    }
    ~RopeTest() override { ropemaze::RopeGameLink::Install(nullptr); }

    TestLink link;
};

}  // namespace rope_test
