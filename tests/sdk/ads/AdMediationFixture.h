/*
 * Gives advert tests a running engine and turns the events of the advert service into plain
 * strings, kept in one list in the order they arrive. The constructor installs the modules, then
 * the service, and subscribes to its events before a test can make a call. A test normally calls
 * Start, scripts the answers it wants, runs frames, and compares what Take returns with the
 * expected lines.
 */
#pragma once
// A headless engine with every module but drawing and the ad-mediation stand-in installed,
// with every event it raises written down in order as "<format>.<event> <unit>".

#include <string>
#include <vector>

#include "engine/audio/NullAudioOutput.h"
#include "engine/platform/EngineModules.h"
#include "engine/render/RenderDevice.h"
#include "sdk/ads/AdMediation.h"
#include "tests/support/TestEngine.h"

namespace ads_test {

// A well-formed key, as the application's settings hold one.
inline const std::string kKey(86, 'k');

// Derived fixtures can pass their own settings, which must be ready before this constructor
// installs the service.
class AdMediationTest : public testing_support::EngineTest {
protected:
    explicit AdMediationTest(
        sdk::ads::AdMediationSettings settings = sdk::ads::AdMediationSettings::Scripted()) {
        engine::ModuleOptions modules;
        modules.render = false;
        modules.audioOutput = std::make_unique<engine::NullAudioOutput>();
        engine::InstallEngineModules(engine, std::move(modules));
        ads = &sdk::ads::AdMediation::Install(engine, std::move(settings));
        Record("inter", ads->interstitialEvents);
        Record("rewarded", ads->rewardedEvents);
        // Banners are subscribed by hand, as Record takes the event set of fullscreen adverts.
        ads->bannerEvents.loaded.Subscribe(
            [this](const std::string& u, const auto&) { events.push_back("banner.loaded " + u); });
        ads->bannerEvents.loadFailed.Subscribe([this](const std::string& u, const auto& e) {
            events.push_back("banner.loadFailed " + u + " " +
                             std::string(sdk::ads::ErrorCodeName(e.code)));
        });
        ads->bannerEvents.revenuePaid.Subscribe(
            [this](const std::string& u, const auto&) { events.push_back("banner.revenue " + u); });
        ads->bannerEvents.clicked.Subscribe(
            [this](const std::string& u, const auto&) { events.push_back("banner.clicked " + u); });
    }

    // Starts the SDK and runs frames until it reports ready.
    void Start() {
        // The key has to be set first, because Initialize refuses to start without a well-formed
        // one.
        ads->SetSdkKey(kKey);
        ads->Initialize();
        // The bound of 600 frames, ten seconds at 60 a second, makes a start that never finishes
        // fail instead of hang. The ASSERT leaves only this helper; the calling test goes on.
        for (int i = 0; i < 600 && !ads->IsInitialized(); ++i) Frame();
        ASSERT_TRUE(ads->IsInitialized());
    }

    // Adding one half rounds to the nearest frame, so a product that lands at 83.9999 still runs
    // 84 frames.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

    // Emptying the list on each call lets a test compare just the events raised since the last
    // one.
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    sdk::ads::AdMediation* ads = nullptr;
    std::vector<std::string> events;

private:
    void Record(const std::string& format, sdk::ads::FullscreenAdEvents& e) {
        using sdk::ads::AdError;
        using sdk::ads::AdInfo;
        using sdk::ads::AdReward;
        // Builds a handler for events that carry a unit and its info. `format` is captured by
        // value because handlers run long after Record has returned; `what` may stay a pointer, as
        // it is given string literals.
        auto note = [this, format](const char* what) {
            return [this, format, what](const std::string& u, const AdInfo&) {
                events.push_back(format + "." + what + " " + u);
            };
        };
        e.loaded.Subscribe(note("loaded"));
        e.displayed.Subscribe(note("displayed"));
        e.clicked.Subscribe(note("clicked"));
        e.hidden.Subscribe(note("hidden"));
        e.revenuePaid.Subscribe(note("revenue"));
        // Failures add the error's name, as in "inter.loadFailed i NetworkTimeout", so tests can
        // check the cause as well as the event.
        e.loadFailed.Subscribe([this, format](const std::string& u, const AdError& err) {
            events.push_back(format + ".loadFailed " + u + " " +
                             std::string(sdk::ads::ErrorCodeName(err.code)));
        });
        e.displayFailed.Subscribe(
            [this, format](const std::string& u, const AdError& err, const AdInfo&) {
                events.push_back(format + ".displayFailed " + u + " " +
                                 std::string(sdk::ads::ErrorCodeName(err.code)));
            });
        e.receivedReward.Subscribe(
            [this, format](const std::string& u, const AdReward& r, const AdInfo&) {
                // The label and amount are part of the line, for example "rewarded.reward r coins
                // x1".
                events.push_back(format + ".reward " + u + " " + r.label + " x" +
                                 std::to_string(r.amount));
            });
    }
};

}  // namespace ads_test
