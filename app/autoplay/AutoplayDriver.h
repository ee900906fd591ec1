#pragma once
// Runs the real game headless — no window, no sound device, a fixed frame clock — from the
// splash scene, as a player starts it, and plays a range of levels with the bot (LevelBot).
// The bot reaches every level through the game's own screens with the finger (FrontPath):
// the result panel's next button after a win, or home and the play button or the level
// list. A won level advances the profile as a player's win does, so a fresh profile played
// from level 0 goes splash, home, play, level, result, next, ... as a player's would. A level
// beyond the furthest one reached is made reachable in the profile first (the report's route
// says so). With a tour folder it photographs the front screens instead (ScreenTour).

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/autoplay/AdvertCloser.h"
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

    // Starts the engine and, unless touring, opens the splash scene and waits for the home
    // screen (the splash loads or creates the profile); false with a reason when it cannot.
    bool Start(std::string& error);
    // Reaches `level` through the screens and plays it.
    LevelOutcome PlayLevel(int level);
    // Photographs the front screens into the tour folder; false with a reason.
    bool Tour(std::string& error);
    // Every level of the options, in order; `onLevel` hears each outcome as it comes.
    AutoplayReport Run(const std::function<void(const LevelOutcome&)>& onLevel = {});

    // True when the level ended the way the options asked (a level without traps cannot be
    // lost, so skipping it counts as asked).
    bool EndedAsAsked(const LevelOutcome& outcome) const;

private:
    bool Frame();
    void Shoot(const std::string& fileName, const std::filesystem::path& dir);

    AutoplayOptions options_;
    std::unique_ptr<engine::Engine> engine_;
    // Draws only the frames that become screenshots: the rest of the run never pays for it.
    std::unique_ptr<engine::RenderSystem> shots_;
    std::unique_ptr<class FrontPath> front_;
    // Its own finger for the collections, on the same frames as the way through the screens.
    std::unique_ptr<class ScreenFinger> finger_;
    bool claimedOnce_ = false;  // one skin is claimed through the collections per run
    AdvertCloser adverts_;      // closes the test adverts that show between levels
    int level_ = 0;
    int levelFrames_ = 0;
    int frameLimit_ = 0;
};

}  // namespace ropemaze_app
