#pragma once
// Runs the real game headless — no window, no sound device, a fixed frame clock — from the
// real game scene, and plays a range of levels with the bot (LevelBot), one fresh game scene
// per level as the game itself loads them. Before each level the profile is pointed at it
// (and the furthest level raised to it if lower); a won level advances the profile as a
// player's win does, so a fresh profile played from level 0 progresses as a player's would.

#include <functional>
#include <memory>
#include <string>

#include "app/autoplay/AutoplayOptions.h"
#include "app/autoplay/AutoplayReport.h"

namespace engine {
class Engine;
class RenderSystem;
}  // namespace engine

namespace ropemaze_app {

class AutoplayDriver {
public:
    static constexpr float kFrameSeconds = 0.02f;  // one physics step a frame
    static constexpr int kScreenWidth = 1080, kScreenHeight = 1920;

    explicit AutoplayDriver(AutoplayOptions options);
    ~AutoplayDriver();

    // Starts the engine and loads (or creates) the profile; false with a reason when it cannot.
    bool Start(std::string& error);
    LevelOutcome PlayLevel(int level);
    // Every level of the options, in order; `onLevel` hears each outcome as it comes.
    AutoplayReport Run(const std::function<void(const LevelOutcome&)>& onLevel = {});

    // True when the level ended the way the options asked (a level without traps cannot be
    // lost, so skipping it counts as asked).
    bool EndedAsAsked(const LevelOutcome& outcome) const;

private:
    bool Frame();
    void Shoot(const char* fileName);
    void PointProfileAt(int level);

    AutoplayOptions options_;
    std::unique_ptr<engine::Engine> engine_;
    // Draws only the frames that become screenshots: the rest of the run never pays for it.
    std::unique_ptr<engine::RenderSystem> shots_;
    int level_ = 0;
    int levelFrames_ = 0;
    int frameLimit_ = 0;
};

}  // namespace ropemaze_app
