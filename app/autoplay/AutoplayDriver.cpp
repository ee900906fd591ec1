#include "app/autoplay/AutoplayDriver.h"

#include <cstdio>
#include <filesystem>

#include "app/autoplay/CollectionClaim.h"
#include "app/autoplay/FrontPath.h"
#include "app/autoplay/LevelBot.h"
#include "app/autoplay/RewardTour.h"
#include "app/autoplay/ScreenFinger.h"
#include "app/autoplay/ScreenTour.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/camera/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/ResourceLocator.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/EngineModules.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/analytics/EventSink.h"
#include "src/game/GameManager.h"
#include "src/game/GameTypes.h"
#include "src/player/UserData.h"
#include "src/services/DesktopServices.h"

namespace ropemaze_app {

namespace {

// A level that has not ended after this much game time has failed.
constexpr float kLevelSeconds = 900;

}  // namespace

AutoplayDriver::AutoplayDriver(AutoplayOptions options) : options_(std::move(options)) {}

AutoplayDriver::~AutoplayDriver() {
    if (!engine_) return;
    // The profile's last saves go to disk before the engine they were queued on ends.
    if (ropemaze::UserData::HasInstance()) ropemaze::UserData::DestroyInstance();
    shots_.reset();
    engine_.reset();
    // Every event of the run is in the file before the driver returns.
    sdk::analytics::EventSink::Install(nullptr);
}

bool AutoplayDriver::Start(std::string& error) {
    const engine::ResourceLocator::Result content =
        engine::ResourceLocator::Locate(options_.resources);
    if (!content) {
        error = content.error;
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(options_.dataDir, ec);
    if (ec) {
        error = "cannot make the data folder " + options_.dataDir.string() + ": " + ec.message();
        return false;
    }
    for (const std::filesystem::path& dir : {options_.screenshotDir, options_.tourDir}) {
        if (dir.empty()) continue;
        std::filesystem::create_directories(dir, ec);
        if (ec) {
            error = "cannot make the screenshot folder " + dir.string();
            return false;
        }
    }
    engine::EngineOptions eo;
    eo.resourceRoot = content.root;
    eo.persistentDataPath = options_.dataDir;
    engine_ = std::make_unique<engine::Engine>(eo);
    engine::Screen::SetSize(kScreenWidth, kScreenHeight);
    engine::ModuleOptions modules;
    modules.render = false;
    modules.audioOutput = std::make_unique<engine::NullAudioOutput>();
    engine::InstallEngineModules(*engine_, std::move(modules));
    ropemaze::RegisterGameTypes();
    // The game's test adverts, as the game shows them; the bot closes each like a player.
    sdk::ads::AdMediation::Install(*engine_, sdk::ads::AdMediationSettings::LoadDesktop(
                                                 eo.resourceRoot / "Sdk/AdMediation.settings"));
    if (!options_.screenshotDir.empty() || !options_.tourDir.empty()) {
        shots_ = std::make_unique<engine::RenderSystem>(
            engine::RenderDevice::CreateOffscreen(kScreenWidth, kScreenHeight));
        if (auto* ui = engine_->GetSystem<engine::UISystem>()) shots_->AddDrawSource(*ui);
    }
    // The run's analytics land in the data folder as the game's do. The services start
    // (and their dependency check answers) before the splash, so however fast the bot's
    // frames run, "open_app" is sent before the first level's "play_level" as in the game;
    // the splash's own copy of the services then removes itself.
    ropemaze::DesktopServices services;
    services.crashReports = false;
    services.hapticPlayback = false;
    services.Install();
    ropemaze::DesktopServices::StartBeforeFirstScene(120, kFrameSeconds);
    // The way through the screens runs frames of its own, which count towards no level.
    auto screenFrame = [this] {
        engine_->Step(kFrameSeconds);
        adverts_.AfterFrame();
    };
    front_ = std::make_unique<FrontPath>(screenFrame, kFrameSeconds);
    finger_ = std::make_unique<ScreenFinger>(screenFrame, kFrameSeconds);
    if (options_.tourDir.empty() && !front_->OpenFromSplash(error)) return false;
    return true;
}

void AutoplayDriver::Shoot(const std::string& name, const std::filesystem::path& dir) {
    shots_->RenderFrame();
    shots_->SaveScreenshot(dir / name);
}

bool AutoplayDriver::Frame() {
    engine_->Step(kFrameSeconds);
    adverts_.AfterFrame();
    ++levelFrames_;
    if (shots_ && options_.every > 0 && levelFrames_ % options_.every == 0) {
        char name[64];
        std::snprintf(name, sizeof name, "level-%02d-frame-%05d.png", level_, levelFrames_);
        Shoot(name, options_.screenshotDir);
    }
    return levelFrames_ < frameLimit_;
}

LevelOutcome AutoplayDriver::PlayLevel(int level) {
    LevelOutcome out;
    out.level = level;
    level_ = level;
    levelFrames_ = 0;
    frameLimit_ = static_cast<int>(kLevelSeconds / kFrameSeconds);
    std::string why;
    if (!front_->Reach(level, out.route, why)) {
        out.result = "failed";
        out.note = why;
        return out;
    }
    LevelBot bot(options_.play, kFrameSeconds, [this] { return Frame(); });
    bot.Play(out);
    // The skins the level unlocked are offered before its result, which records a win.
    ropemaze::GameManager* game = ropemaze::GameManager::Instance();
    if (game && game->State == ropemaze::GameState::End && !front_->PastUnlockPopups(*game, why)) {
        out.result = "failed";
        out.note = why;
    } else if (game && game->State == ropemaze::GameState::End && !claimedOnce_) {
        // The first skin left to claim is claimed through the collections, as a player
        // finishes the reward loop; the level then goes on as before.
        CollectionClaim claim(*finger_);
        if (!claim.ClaimFirstUnlocked(*game, out.claimed, why)) {
            out.result = "failed";
            out.note = why;
        }
        claimedOnce_ = !out.claimed.empty();
    }
    if (shots_ && !options_.screenshotDir.empty()) {
        // Whatever the shot interval, the level's last frame: its result panel, or where a
        // level that failed was left.
        char name[64];
        std::snprintf(name, sizeof name, "level-%02d-last.png", level);
        Shoot(name, options_.screenshotDir);
    }
    return out;
}

bool AutoplayDriver::Tour(std::string& error) {
    ScreenTour tour([this] { engine_->Step(kFrameSeconds); },
                    [this](const std::string& name) { Shoot(name, options_.tourDir); },
                    kFrameSeconds);
    if (!tour.Walk(error)) return false;
    // Then the screens that pay for a level, where test adverts show and are closed.
    RewardTour reward(
        [this] {
            engine_->Step(kFrameSeconds);
            adverts_.AfterFrame();
        },
        [this](const std::string& name) { Shoot(name, options_.tourDir); }, kFrameSeconds);
    return reward.Walk(error);
}

AutoplayReport AutoplayDriver::Run(const std::function<void(const LevelOutcome&)>& onLevel) {
    AutoplayReport report;
    for (int level = options_.firstLevel; level <= options_.lastLevel; ++level) {
        report.levels.push_back(PlayLevel(level));
        if (onLevel) onLevel(report.levels.back());
    }
    return report;
}

bool AutoplayDriver::EndedAsAsked(const LevelOutcome& o) const {
    if (options_.play == PlayGoal::Win) return o.result == "win";
    return o.result == "lose" || o.result == "skipped";
}

}  // namespace ropemaze_app
