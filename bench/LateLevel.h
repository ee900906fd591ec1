#pragma once
// For the benchmarks that draw a level in play: a late shipped level opened as the game
// opens it, its title and cover gone, with a long rope already drawn through the maze.

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/ResourceLocator.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/TrailRenderer.h"
#include "src/game/GameManager.h"
#include "src/game/GameTypes.h"
#include "src/game/model/LevelPrefab.h"
#include "src/player/UserData.h"
#include "src/rope/HandDrag.h"
#include "src/rope/Rope2D.h"

namespace bench_support {

inline constexpr int kLateLevel = 54;  // "Level 55", a find-item level: the dog's body is the rope
inline constexpr int kLateRopePoints = 3000;

// Options of an application over the shipped content, saving into a temporary folder.
inline engine::AppOptions LevelAppOptions(bool headless, int width, int height) {
    engine::AppOptions options;
    options.headless = headless;
    options.width = width;
    options.height = height;
    options.engine.resourceRoot = engine::ResourceLocator::Locate().root;
    options.engine.persistentDataPath =
        std::filesystem::temp_directory_path() / "ropemaze-bench-level";
    return options;
}

// Opens the late level in a started `app` and gives it a rope that has wound up and down
// the maze's columns (points 0.05 apart) to the hand, which stays there. An empty string,
// or what went wrong.
inline std::string OpenLateLevel(engine::Application& app) {
    ropemaze::RegisterGameTypes();
    ropemaze::UserData::Instance().CurrentLevel = kLateLevel;
    if (!app.GetEngine().Scenes().LoadScene("GameScene")) return "the game scene did not load";
    app.StepFrames(180);  // the title and the cover are gone
    ropemaze::GameManager* game = ropemaze::GameManager::Instance();
    ropemaze::HandDrag* hand = game ? game->go_hand.Get() : nullptr;
    ropemaze::LevelPrefab* level = game ? game->CurrentLevelPrefab.Get() : nullptr;
    engine::TrailRenderer* trail = hand && hand->rope2D ? hand->rope2D->trail.Get() : nullptr;
    if (!trail || !level) return "the level has no hand with a rope";
    const float cell = level->cellSize;
    const float height = cell * static_cast<float>(level->MazeSize.y - 1);
    engine::Vector3 at;
    for (int i = 0; i < kLateRopePoints; ++i) {
        const float s = 0.05f * static_cast<float>(i);
        const int column = static_cast<int>(s / height);
        const float up = std::fmod(s, height);
        at = level->originPos +
             engine::Vector3{cell * (static_cast<float>(column % level->MazeSize.x) + 0.5f),
                             cell * 0.5f + (column % 2 ? height - up : up), 0};
        trail->AddPosition(at);
    }
    hand->GetTransform().SetPosition(at);
    app.StepFrames(2);
    return {};
}

// The finger on the late level's hand, drawing small circles round where it rests, so the
// rope's end changes every frame as in play. Start() first, then Step() once a frame.
class LateLevelDrag {
public:
    bool Start() {
        ropemaze::GameManager* game = ropemaze::GameManager::Instance();
        ropemaze::HandDrag* hand = game ? game->go_hand.Get() : nullptr;
        camera_ = engine::Camera::Main();
        if (!hand || !camera_) return false;
        rest_ = hand->GetTransform().Position();
        engine::Input::PressFinger(Screen(rest_));
        return true;
    }
    void Step() {
        const float angle = static_cast<float>(frame_++) * 0.6f;
        engine::Input::MoveFinger(
            Screen(rest_ + engine::Vector3{0.2f * std::cos(angle), 0.2f * std::sin(angle), 0}));
    }

private:
    engine::Vector2 Screen(engine::Vector3 world) const {
        const engine::Vector3 s = camera_->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    engine::Camera* camera_ = nullptr;
    engine::Vector3 rest_;
    int frame_ = 0;
};

}  // namespace bench_support
