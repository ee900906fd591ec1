// The manager's life: creation (one per process), SDK start-up, loads and their retries, and
// the banner controls. The SDK's events are handled in AdsManagerEvents.cpp, the show
// requests in AdsManagerShow.cpp.
#include "src/services/AdsManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "sdk/ads/AdMediation.h"
#include "src/player/UserData.h"

namespace ropemaze {

namespace {

// Subscribes the handler and stores the matching undo step, so one list can hold steps for events
// of different types. The step keeps a reference to the event, so it may run only while the
// event's owner exists; Unsubscribe therefore looks for the SDK first.
template <class Event, class Handler>
void Subscribe(Event& event, std::vector<std::function<void()>>& unsubscribe, Handler handler) {
    const auto token = event.Subscribe(std::move(handler));
    unsubscribe.push_back([&event, token] { event.Unsubscribe(token); });
}

}  // namespace

AdsManager::AdsManager() : scheduled_(*this) {}

AdsManager::~AdsManager() = default;

void AdsManager::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("MediationSdkKey", MediationSdkKey);
    v("InterstitialAdUnitId", InterstitialAdUnitId);
    v("RewardedAdUnitId", RewardedAdUnitId);
    v("BannerAdUnitId", BannerAdUnitId);
    v("AppOpenAdIds", AppOpenAdIds);
    v("AppOpenAdEnable", AppOpenAdEnable);
    v("InterstitialCap", InterstitialCap);
    v("AOACap", AOACap);
}

void AdsManager::OnCreate() {
    KeepFirstAcrossScenes();  // the manager of an earlier scene is the one
}

void AdsManager::OnStart() {
    // Only the kept manager starts the SDK. A duplicate that got past this line would subscribe
    // its own handlers and initialise the SDK a second time.
    if (Instance() != this) return;
    sdk::ads::AdMediation* sdk = Sdk();
    if (!sdk) {
        engine::Log::Warning("AdsManager: no ad-mediation SDK is installed; no adverts");
        return;
    }
    // Subscribed before Initialize, so the event is caught even if the SDK raises it during that
    // call. Loads begin in the handler, once the SDK has reported itself ready.
    Subscribe(sdk->sdkInitialized, unsubscribe_, [this](const auto&) { OnSdkInitialized(); });
    sdk->SetSdkKey(MediationSdkKey);
    sdk->Initialize();
}

void AdsManager::OnDestroy() {
    // The handlers hold a bare this pointer, so they must be gone from the SDK before this object
    // is; a later event would call into a dead manager.
    Unsubscribe();
    Singleton::OnDestroy();
}

void AdsManager::Unsubscribe() {
    // The stored steps refer to events inside the SDK object. If the SDK has gone first, running
    // them would touch freed memory, so the list is only cleared.
    if (Sdk())
        for (auto& leave : unsubscribe_) leave();
    unsubscribe_.clear();
}

sdk::ads::AdMediation* AdsManager::Sdk() const {
    return sdk::ads::AdMediation::Find();
}

void AdsManager::OnSdkInitialized() {
    engine::Log::Info("AdsManager: the ad-mediation SDK is initialised");
    InitializeInterstitialAds();
    InitializeRewardedAds();
    // The no-adverts switch is read once, here, and keeps only the banner from being created;
    // interstitial and rewarded adverts load either way.
    if (!UserData::Instance().noAd) InitializeBannerAds();
}

void AdsManager::InitializeInterstitialAds() {
    sdk::ads::AdMediation* sdk = Sdk();
    if (!sdk) return;
    sdk::ads::FullscreenAdEvents& e = sdk->interstitialEvents;
    using namespace std::placeholders;
    Subscribe(e.loaded, unsubscribe_, std::bind(&AdsManager::OnInterstitialLoaded, this, _1, _2));
    Subscribe(e.loadFailed, unsubscribe_,
              std::bind(&AdsManager::OnInterstitialLoadFailed, this, _1, _2));
    Subscribe(e.displayFailed, unsubscribe_,
              std::bind(&AdsManager::OnInterstitialDisplayFailed, this, _1, _2, _3));
    Subscribe(e.displayed, unsubscribe_,
              std::bind(&AdsManager::OnInterstitialDisplayed, this, _1, _2));
    Subscribe(e.hidden, unsubscribe_, std::bind(&AdsManager::OnInterstitialHidden, this, _1, _2));
    Subscribe(e.revenuePaid, unsubscribe_,
              std::bind(&AdsManager::OnInterstitialRevenuePaid, this, _1, _2));
    Subscribe(e.clicked, unsubscribe_, std::bind(&AdsManager::OnInterstitialClicked, this, _1, _2));
    // The load comes last so that its result, even one reported during the call, finds the
    // handlers in place. From here the events keep the cycle going: a failed load schedules
    // another, and a close or a display failure loads the next advert.
    LoadInterstitial();
}

void AdsManager::InitializeRewardedAds() {
    sdk::ads::AdMediation* sdk = Sdk();
    if (!sdk) return;
    sdk::ads::FullscreenAdEvents& e = sdk->rewardedEvents;
    using namespace std::placeholders;
    Subscribe(e.loaded, unsubscribe_, std::bind(&AdsManager::OnRewardedLoaded, this, _1, _2));
    Subscribe(e.loadFailed, unsubscribe_,
              std::bind(&AdsManager::OnRewardedLoadFailed, this, _1, _2));
    Subscribe(e.displayFailed, unsubscribe_,
              std::bind(&AdsManager::OnRewardedDisplayFailed, this, _1, _2, _3));
    Subscribe(e.displayed, unsubscribe_, std::bind(&AdsManager::OnRewardedDisplayed, this, _1, _2));
    Subscribe(e.clicked, unsubscribe_, std::bind(&AdsManager::OnRewardedClicked, this, _1, _2));
    Subscribe(e.hidden, unsubscribe_, std::bind(&AdsManager::OnRewardedHidden, this, _1, _2));
    Subscribe(e.receivedReward, unsubscribe_,
              std::bind(&AdsManager::OnRewardedReceivedReward, this, _1, _2, _3));
    Subscribe(e.revenuePaid, unsubscribe_,
              std::bind(&AdsManager::OnRewardedRevenuePaid, this, _1, _2));
    LoadRewardedAd();
}

void AdsManager::InitializeBannerAds() {
    sdk::ads::AdMediation* sdk = Sdk();
    if (!sdk) return;
    sdk::ads::BannerAdEvents& e = sdk->bannerEvents;
    using namespace std::placeholders;
    Subscribe(e.loaded, unsubscribe_, std::bind(&AdsManager::OnBannerLoaded, this, _1, _2));
    Subscribe(e.loadFailed, unsubscribe_, std::bind(&AdsManager::OnBannerLoadFailed, this, _1, _2));
    Subscribe(e.clicked, unsubscribe_, [](const std::string&, const sdk::ads::AdInfo&) {});
    Subscribe(e.revenuePaid, unsubscribe_,
              std::bind(&AdsManager::OnBannerRevenuePaid, this, _1, _2));
    sdk->CreateBanner(BannerAdUnitId, sdk::ads::BannerPosition::BottomCenter);
    sdk->SetBannerBackgroundColor(BannerAdUnitId, {0, 0, 0, 1});
}

void AdsManager::InitializeAppOpenAds() {
    sdk::ads::AdMediation* sdk = Sdk();
    if (!sdk) return;
    SubscribeAppOpenEvents(*sdk);
    LoadAppOpenAd();
}

void AdsManager::LoadInterstitial() {
    if (sdk::ads::AdMediation* sdk = Sdk()) sdk->LoadInterstitial(InterstitialAdUnitId);
}

void AdsManager::LoadRewardedAd() {
    if (sdk::ads::AdMediation* sdk = Sdk()) sdk->LoadRewarded(RewardedAdUnitId);
}

void AdsManager::LoadAppOpenAd() {
    sdk::ads::AdMediation* sdk = Sdk();
    // An empty list has no index to draw. The index must stay below size(), so the draw relies on
    // Range leaving out its upper bound. Each call draws again, so a retry may ask for another
    // unit than the one that failed.
    if (!sdk || AppOpenAdIds.empty()) return;
    currentAOAId = AppOpenAdIds[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(AppOpenAdIds.size())))];
    sdk->LoadAppOpen(currentAOAId);
}

// The handlers count a failure before calling this, so the first gives 1 << 1 = 2 seconds, the
// third 8, and the sixth and later 64. The clamp also keeps the shift valid: shifting by a
// negative amount or by the full width of int is undefined.
float AdsManager::RetryDelay(int32_t attempt) {
    return static_cast<float>(1 << std::clamp(attempt, 0, 6));
}

void AdsManager::HideBanner() {
    if (sdk::ads::AdMediation* sdk = Sdk()) sdk->HideBanner(BannerAdUnitId);
}

void AdsManager::SetBannerShowing(bool show) {
    if (sdk::ads::AdMediation* sdk = Sdk()) {
        if (show)
            sdk->ShowBanner(BannerAdUnitId);
        else
            sdk->HideBanner(BannerAdUnitId);
    }
    // Stored even with no SDK, so the flag tells what was last asked for, not what is on screen.
    isBannerShowing = show;
}

// Loading shows the banner without touching the flag, so the first toggle after start-up
// shows an already visible banner and only the second hides it.
void AdsManager::ToggleBannerVisibility() {
    if (sdk::ads::AdMediation* sdk = Sdk()) {
        if (isBannerShowing)
            sdk->HideBanner(BannerAdUnitId);
        else
            sdk->ShowBanner(BannerAdUnitId);
    }
    isBannerShowing = !isBannerShowing;
}

}  // namespace ropemaze
