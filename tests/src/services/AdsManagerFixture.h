#pragma once
// An ads manager on a headless engine with the ad-mediation stand-in in scripted mode, a
// fresh profile, the game's analytics into memory, and a UTC clock the test moves by hand.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/NullAudioOutput.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/EngineModules.h"
#include "engine/render/RenderDevice.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/analytics/MemoryEventSink.h"
#include "src/game/model/ModelTypes.h"
#include "src/player/PlayerTypes.h"
#include "src/player/UserData.h"
#include "src/services/AdsManager.h"
#include "src/services/IAdsListener.h"
#include "src/services/ServicesTypes.h"
#include "src/services/ZorvoAnalytics.h"
#include "tests/support/TestEngine.h"

namespace services_test {

inline const std::string kInter = "0123456789abcdef";
inline const std::string kRewarded = "fedcba9876543210";
inline const std::string kBanner = "00112233445566ff";

// A requester that writes down every call it hears, as "<name> <unit>".
class RecordingRequester : public ropemaze::IAdsListener {
public:
    std::vector<std::string> calls;

    void OnRewardedAdFailedToDisplayEvent(const std::string& u, const ropemaze::AdvertError* e,
                                          const ropemaze::AdvertInfo*) override {
        calls.push_back("failedToDisplay " + u + (e ? " " + e->CodeName() : ""));
    }
    void OnRewardedAdDisplayedEvent(const std::string& u, const ropemaze::AdvertInfo*) override {
        calls.push_back("displayed " + u);
    }
    void OnRewardedAdClickedEvent(const std::string& u, const ropemaze::AdvertInfo*) override {
        calls.push_back("clicked " + u);
    }
    void OnRewardedAdDismissedEvent(const std::string& u, const ropemaze::AdvertInfo*) override {
        calls.push_back("dismissed " + u);
    }
    void OnRewardedAdReceivedRewardEvent(const std::string& u, const ropemaze::AdvertReward*,
                                         const ropemaze::AdvertInfo*) override {
        calls.push_back("reward " + u);
    }
    void OnRewardedAdRevenuePaidEvent(const std::string& u, const ropemaze::AdvertInfo*) override {
        calls.push_back("revenue " + u);
    }
};

class AdsManagerTest : public testing_support::EngineTest {
protected:
    AdsManagerTest() {
        ropemaze::UserData::DestroyInstance();
        engine::ModuleOptions modules;
        modules.render = false;
        modules.audioOutput = std::make_unique<engine::NullAudioOutput>();
        engine::InstallEngineModules(engine, std::move(modules));
        ropemaze::RegisterModelTypes();  // the profile reads the collection's configs
        ropemaze::RegisterPlayerTypes();
        ropemaze::RegisterServicesTypes();
        sdk = &sdk::ads::AdMediation::Install(engine, sdk::ads::AdMediationSettings::Scripted());
        now.ticks = ropemaze::DateTime::TicksOfDate(2026, 3, 1);
        now.kind = ropemaze::DateTimeKind::Utc;
        sdk::analytics::EventSink::Install(events);
        engine::SceneObject::Create("services").AddComponent<ropemaze::ZorvoAnalytics>();
    }
    ~AdsManagerTest() override {
        ropemaze::UserData::DestroyInstance();
        sdk::analytics::Analytics::ResetSettings();
        sdk::analytics::EventSink::Install(nullptr);
    }

    // A manager as its template configures it; it starts the SDK at its first frame.
    ropemaze::AdsManager& CreateManager(const std::string& name = "AdsManager") {
        auto& m = engine::SceneObject::Create(name).AddComponent<ropemaze::AdsManager>();
        m.MediationSdkKey = std::string(86, 'k');
        m.InterstitialAdUnitId = kInter;
        m.RewardedAdUnitId = kRewarded;
        m.BannerAdUnitId = kBanner;
        m.utcNow = [this] { return now; };
        return m;
    }

    // A started manager with an interstitial and a rewarded advert loaded.
    ropemaze::AdsManager& StartedWithAdverts() {
        sdk->ScriptLoad(kInter, {});
        sdk->ScriptLoad(kRewarded, {});
        sdk->ScriptLoad(kBanner, {});
        ropemaze::AdsManager& m = CreateManager();
        Frame();
        EXPECT_TRUE(sdk->IsInterstitialReady(kInter));
        return m;
    }

    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    void Advance(double seconds) {
        now.ticks += static_cast<int64_t>(seconds * ropemaze::DateTime::kTicksPerSecond);
    }

    sdk::ads::AdMediation* sdk = nullptr;
    ropemaze::DateTime now;
    // What reached the analytics and attribution services.
    std::shared_ptr<sdk::analytics::MemoryEventSink> events =
        std::make_shared<sdk::analytics::MemoryEventSink>();
};

}  // namespace services_test
