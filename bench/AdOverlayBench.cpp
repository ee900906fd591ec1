// The cost of one frame of the real game scene, drawn offscreen at the phone's size
// (1080 × 1920), while a test advert is up, against the same frame without it:
//   BM_GameFrame               the level in play, the test banner at the bottom;
//   BM_GameFrameWithAdvert     the same, with the full-screen test interstitial over it
//                              (its backdrop, card, texts, countdown and close button).
// The advert's run reports `vs_game_frame`, its time per frame over the plain frame's from the
// same run: the advert's opaque backdrop hides the level, so this should stay near 1.
// Run with bench_frame in the same run to read both against the engine's own frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "bench/BenchContent.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/camera/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/EngineModules.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "sdk/ads/AdMediation.h"
#include "src/game/GameTypes.h"
#include "src/player/UserData.h"
#include "src/services/AdsInterstitialRequest.h"
#include "src/services/AdsManager.h"

namespace {

std::filesystem::path TempData() {
    auto dir = std::filesystem::temp_directory_path() / "ropemaze-bench-adverts";
    std::filesystem::create_directories(dir);
    return dir;
}

// Adverts that fill at once and stay up until closed.
sdk::ads::AdMediationSettings StayingAdverts() {
    sdk::ads::AdMediationSettings s;
    s.initDelay = 0;
    for (sdk::ads::AdUnitBehaviour* b : {&s.interstitial, &s.rewarded, &s.banner}) {
        b->fillRate = 1;
        b->latencyMin = b->latencyMax = 0;
        b->countdownSeconds = 1e6f;
    }
    return s;
}

// Wall seconds per frame of the last plain game frame run, for the advert's ratio.
double plainFrameSeconds = 0;

void RunFrames(benchmark::State& state, bool withAdvert) {
    engine::EngineOptions options;
    options.persistentDataPath = TempData();
    engine::Engine engine(options);
    engine::Screen::SetSize(1080, 1920);
    engine::ModuleOptions modules;
    modules.audioOutput = std::make_unique<engine::NullAudioOutput>();
    engine::InstallEngineModules(engine, std::move(modules));
    ropemaze::RegisterGameTypes();
    sdk::ads::AdMediation& ads = sdk::ads::AdMediation::Install(engine, StayingAdverts());
    if (!engine.Scenes().LoadScene("GameScene")) {
        state.SkipWithError("the game scene did not load");
        return;
    }
    engine.StepFrames(240);  // the title has gone, play is on, the adverts are loaded
    ropemaze::AdsInterstitialRequest request(nullptr);
    if (withAdvert) {
        ropemaze::AdsManager* manager = ropemaze::AdsManager::Instance();
        if (manager) manager->ShowInterstitial(request);
        engine.StepFrames(5);
        if (!ads.IsShowingFullscreen()) {
            state.SkipWithError("the interstitial did not show");
            return;
        }
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) engine.Step(1.0f / 60.0f);
    const double perFrame =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
        static_cast<double>(state.iterations());
    state.counters["advert_up"] = ads.IsShowingFullscreen() ? 1 : 0;
    if (const auto* render = engine.GetSystem<engine::RenderSystem>())
        state.counters["commands_drawn"] = render->Device()->LastDrawCalls();
    if (!withAdvert)
        plainFrameSeconds = perFrame;
    else if (plainFrameSeconds > 0)
        state.counters["vs_game_frame"] = perFrame / plainFrameSeconds;
    ropemaze::UserData::DestroyInstance();
}

void BM_GameFrame(benchmark::State& state) {
    RunFrames(state, false);
}
void BM_GameFrameWithAdvert(benchmark::State& state) {
    RunFrames(state, true);
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFrameWithAdvert)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunWithContent(argc, argv);
}
