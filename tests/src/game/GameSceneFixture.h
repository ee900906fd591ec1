#pragma once
// The real game scene on a headless engine with every module but drawing: a fresh profile in
// the test's own data folder, a level chosen by setting the profile's current level, and a
// finger that drags the hand from cell centre to cell centre.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/NullAudioOutput.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/EngineModules.h"
#include "engine/render/RenderDevice.h"
#include "sdk/analytics/MemoryEventSink.h"
#include "sdk/haptics/Haptics.h"
#include "src/game/GameManager.h"
#include "src/game/GameTypes.h"
#include "src/game/model/GameResouces.h"
#include "src/game/model/LevelPrefab.h"
#include "src/maze/MazeGraph.h"
#include "src/player/UserData.h"
#include "src/rope/HandDrag.h"
#include "tests/support/TestEngine.h"

namespace game_test {

class GameSceneTest : public testing_support::EngineTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // `render`: also draw every frame offscreen, on a 270 x 480 frame (a quarter of the
    // phone's, small enough to keep the frames cheap).
    explicit GameSceneTest(bool render = false) {
        ropemaze::UserData::DestroyInstance();
        ropemaze::GameResouces::Reset();
        engine::ModuleOptions modules;
        modules.render = render;
        if (render) engine::Screen::SetSize(270, 480);
        modules.audioOutput = std::make_unique<engine::NullAudioOutput>();
        engine::InstallEngineModules(engine, std::move(modules));
        ropemaze::RegisterGameTypes();
        sdk::analytics::EventSink::Install(analytics);
        sdk::haptics::Haptics::ClearRecord();
    }
    ~GameSceneTest() override {
        sdk::analytics::EventSink::Install(nullptr);
        ropemaze::UserData::DestroyInstance();
        ropemaze::GameResouces::Reset();
        engine::Screen::ResetSize();
    }

    ropemaze::UserData& Profile() { return ropemaze::UserData::Instance(); }

    // The analytics service received `event` with "Level" = `level`.
    bool Sent(const std::string& event, int level) const {
        for (const auto& e : analytics->Events())
            if (e.name == event && e.Value("Level") == std::to_string(level)) return true;
        return false;
    }
    bool Vibrated(sdk::haptics::Preset preset) const {
        const auto& played = sdk::haptics::Haptics::Played();
        return std::find(played.begin(), played.end(), preset) != played.end();
    }

    // Loads the game scene on `level` and runs its first frame (the level is then loaded and
    // its title is zooming in).
    ropemaze::GameManager& Load(int level) {
        Profile().CurrentLevel = level;
        if (Profile().MaxLevel < level) Profile().MaxLevel = level;
        EXPECT_NE(engine.Scenes().LoadScene("GameScene"), nullptr);
        Frame();
        ropemaze::GameManager* gm = ropemaze::GameManager::Instance();
        EXPECT_NE(gm, nullptr);
        return *gm;
    }

    // Runs frames until the title has gone and play has started (at most 3 s).
    void UntilPlaying(ropemaze::GameManager& gm) {
        for (int i = 0; i < 180 && gm.State != ropemaze::GameState::Playing; ++i) Frame();
        ASSERT_EQ(gm.State, ropemaze::GameState::Playing);
    }

    ropemaze::HandDrag& Hand(ropemaze::GameManager& gm) { return *gm.go_hand.Get(); }

    engine::Vector2 ScreenOf(engine::Vector3 world) {
        const engine::Vector3 s = engine::Camera::Main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    // Presses the finger on the hand.
    void PressOnHand(ropemaze::GameManager& gm) {
        engine::Input::PressFinger(ScreenOf(Hand(gm).GetTransform().Position()));
        Frame();
    }

    // Moves the pressed finger through `points` at `speed` world units per second, one step
    // a frame, then holds it still for `settleFrames` frames.
    void DragThrough(const std::vector<engine::Vector3>& points, float speed = 4.0f,
                     int settleFrames = 20) {
        engine::Vector3 at = fingerWorld_;
        for (const engine::Vector3& target : points) {
            for (;;) {
                const engine::Vector3 d = target - at;
                const float len = d.Magnitude();
                const float step = speed * kFrame;
                at = len <= step ? target : at + d * (step / len);
                engine::Input::MoveFinger(ScreenOf(at));
                Frame();
                if (len <= step) break;
            }
        }
        fingerWorld_ = at;
        Frames(settleFrames);
    }

    // Cell centres along the shortest route between the cells of `from` and `to`, avoiding
    // the cells in `avoid`.
    std::vector<engine::Vector3> Route(ropemaze::GameManager& gm, engine::Vector3 from,
                                       engine::Vector3 to,
                                       const std::vector<engine::Vector3>& avoid = {}) {
        const ropemaze::MazeGraph g =
            ropemaze::MazeGraph::FromLayout(gm.CurrentLevelPrefab->Owner());
        std::vector<bool> blocked(static_cast<size_t>(g.CellCount()), false);
        for (const auto& p : avoid)
            if (g.CellAt(p) >= 0) blocked[static_cast<size_t>(g.CellAt(p))] = true;
        std::vector<engine::Vector3> points;
        for (int cell : g.Route(g.CellAt(from), g.CellAt(to), blocked))
            points.push_back(g.Centre(cell));
        return points;
    }

    // Presses on the hand and remembers where the finger is.
    void Grab(ropemaze::GameManager& gm) {
        fingerWorld_ = Hand(gm).GetTransform().Position();
        PressOnHand(gm);
    }

    engine::Vector3 fingerWorld_;
    std::shared_ptr<sdk::analytics::MemoryEventSink> analytics =
        std::make_shared<sdk::analytics::MemoryEventSink>();
};

}  // namespace game_test
