// What the manager does with each SDK event: forward it to the registered requester, log it,
// count load failures and schedule their retries, reload after a close or a display failure,
// restart the interstitial interval on a close, and report paid impressions.
#include <ctime>

#include "engine/core/Log.h"
#include "sdk/ads/AdMediation.h"
#include "src/services/AdsManager.h"
#include "src/services/ZorvoAnalytics.h"

namespace ropemaze {

namespace {

// The device's local date and time, as the log lines carry it.
std::string LocalTime() {
    // localtime_r fills the caller's own struct, so no static buffer is shared between threads.
    // The text takes 19 characters and a terminator, which fits the 32 bytes; a longer format may
    // need a larger array, since strftime leaves the contents unspecified when the result does not
    // fit.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

std::string Green(const std::string& text) {
    return "<color=green>" + text + "</color>";
}

}  // namespace

// --- interstitial -------------------------------------------------------------------------

void AdsManager::OnInterstitialLoaded(const std::string& unit, const sdk::ads::AdInfo& info) {
    // The converted record lives in this call and the slot gets its address, so a listener that
    // needs it later must copy it before returning. The same holds for the other handlers here.
    const AdvertInfo advert = AdvertInfo::From(info);
    slots._onInterstitialAdLoadedEventV2.Forward(unit, &advert);
    engine::Log::Info("Interstitial loaded");
    // Ends the run of failures: the next failed load waits 2 seconds again.
    interstitialRetryAttempt = 0;
}

void AdsManager::OnInterstitialLoadFailed(const std::string& unit, const sdk::ads::AdError& error) {
    const AdvertError advert = AdvertError::From(error);
    // Counted before the delay is worked out, so the first failure waits RetryDelay(1) = 2 seconds
    // and the second 4. The number of retries has no limit; only the delay stops growing, at 64.
    ++interstitialRetryAttempt;
    slots._onInterstitialAdLoadFailedEventV2.Forward(unit, &advert);
    engine::Log::Info(Green("Interstitial failed to load with error code: " + advert.CodeName() +
                            " " + LocalTime()));
    scheduled_.Schedule("LoadInterstitial", RetryDelay(interstitialRetryAttempt),
                        [this] { LoadInterstitial(); });
}

void AdsManager::OnInterstitialDisplayFailed(const std::string& unit,
                                             const sdk::ads::AdError& error,
                                             const sdk::ads::AdInfo& info) {
    const AdvertError advertError = AdvertError::From(error);
    const AdvertInfo advert = AdvertInfo::From(info);
    slots._onInterstitialAdFailedToDisplayEventV2.Forward(unit, &advertError, &advert);
    engine::Log::Info(Green("Interstitial failed to display with error code: " +
                            advertError.CodeName() + " " + LocalTime()));
    // The replacement is loaded at once, with no delay and no change to the retry counter, because
    // this was not a load failure. lastTimeCloseInter is left alone too, so an advert that never
    // appeared does not start a new interval.
    LoadInterstitial();
}

void AdsManager::OnInterstitialDisplayed(const std::string& unit, const sdk::ads::AdInfo& info) {
    const AdvertInfo advert = AdvertInfo::From(info);
    // Logged on the SDK's report, while ShowInterstitial logs the attempt; the two counts differ
    // when no advert was ready or the display failed.
    if (ZorvoAnalytics* analytics = ZorvoAnalytics::Instance()) analytics->LogInterShown();
    slots._onInterstitialAdDisplayedEventV2.Forward(unit, &advert);
}

void AdsManager::OnInterstitialClicked(const std::string& unit, const sdk::ads::AdInfo& info) {
    const AdvertInfo advert = AdvertInfo::From(info);
    slots._onInterstitialAdClickedEventV2.Forward(unit, &advert);
}

void AdsManager::OnInterstitialHidden(const std::string& unit, const sdk::ads::AdInfo& info) {
    const AdvertInfo advert = AdvertInfo::From(info);
    canShowAOA = false;
    // Set before the requester is told. If its callback asks for another interstitial straight
    // away, ShowInterstitial finds about 0 seconds elapsed and, with the default cap of 30,
    // answers with a dismissal.
    lastTimeCloseInter = utcNow();
    slots._onInterstitialAdHiddenEventV2.Forward(unit, &advert);
    engine::Log::Info(Green("Interstitial dismissed " + LocalTime()));
    LoadInterstitial();
}

void AdsManager::OnInterstitialRevenuePaid(const std::string& unit, const sdk::ads::AdInfo& info) {
    const AdvertInfo advert = AdvertInfo::From(info);
    slots._onInterstitialAdRevenuePaidEvent.Forward(unit, &advert);
    // The impression is reported here for the whole game, so a requester's own revenue callback
    // must not report it again.
    TrackAdRevenue(advert);
}

// --- rewarded -----------------------------------------------------------------------------

void AdsManager::OnRewardedLoaded(const std::string&, const sdk::ads::AdInfo&) {
    // Rewarded loads have no slots to forward to. A screen learns of them by asking
    // IsRewardedReady, as ButtonVideoReward does on its updates.
    engine::Log::Info("Rewarded ad loaded");
    rewardedRetryAttempt = 0;
}

void AdsManager::OnRewardedLoadFailed(const std::string&, const sdk::ads::AdError& error) {
    ++rewardedRetryAttempt;
    engine::Log::Info("Rewarded ad failed to load with error code: " +
                      AdvertError::From(error).CodeName());
    // This retry has its own name and counter, so a run of rewarded failures does not lengthen the
    // waits of the interstitial.
    scheduled_.Schedule("LoadRewardedAd", RetryDelay(rewardedRetryAttempt),
                        [this] { LoadRewardedAd(); });
}

void AdsManager::OnRewardedDisplayFailed(const std::string& unit, const sdk::ads::AdError& error,
                                         const sdk::ads::AdInfo& info) {
    const AdvertError advertError = AdvertError::From(error);
    const AdvertInfo advert = AdvertInfo::From(info);
    engine::Log::Info("Rewarded ad failed to display with error code: " + advertError.CodeName());
    slots._onRewardedAdFailedToDisplayEventV2.Forward(unit, &advertError, &advert);
    LoadRewardedAd();
}

void AdsManager::OnRewardedDisplayed(const std::string& unit, const sdk::ads::AdInfo& info) {
    const AdvertInfo advert = AdvertInfo::From(info);
    engine::Log::Info("Rewarded ad displayed");
    if (ZorvoAnalytics* analytics = ZorvoAnalytics::Instance()) analytics->LogRewardShown();
    slots._onRewardedAdDisplayedEventV2.Forward(unit, &advert);
}

void AdsManager::OnRewardedClicked(const std::string& unit, const sdk::ads::AdInfo& info) {
    const AdvertInfo advert = AdvertInfo::From(info);
    engine::Log::Info("Rewarded ad clicked");
    slots._onRewardedAdClickedEventV2.Forward(unit, &advert);
}

// A closed rewarded advert restarts the interstitial interval as a closed interstitial does.
void AdsManager::OnRewardedHidden(const std::string& unit, const sdk::ads::AdInfo& info) {
    const AdvertInfo advert = AdvertInfo::From(info);
    engine::Log::Info(Green("Rewarded ad dismissed " + LocalTime()));
    // With a cap of 30, a rewarded advert closed at second 100 makes an interstitial asked for at
    // second 110 only 10 seconds late enough, and it is refused; from second 130 the interval lets
    // it through.
    lastTimeCloseInter = utcNow();
    canShowAOA = false;
    slots._onRewardedAdHiddenEventV2.Forward(unit, &advert);
    LoadRewardedAd();
}

void AdsManager::OnRewardedReceivedReward(const std::string& unit, const sdk::ads::AdReward& reward,
                                          const sdk::ads::AdInfo& info) {
    const AdvertReward advertReward = AdvertReward::From(reward);
    const AdvertInfo advert = AdvertInfo::From(info);
    engine::Log::Info("Rewarded ad received reward");
    // Nothing is granted here; that is left to the requester. A close does not remove the
    // registration, so a reward reported after the close still reaches the requester, which has to
    // cope with both orders.
    slots._onRewardedAdReceivedRewardEventV2.Forward(unit, &advertReward, &advert);
}

void AdsManager::OnRewardedRevenuePaid(const std::string& unit, const sdk::ads::AdInfo& info) {
    const AdvertInfo advert = AdvertInfo::From(info);
    slots._onRewardedAdRevenuePaidEvent.Forward(unit, &advert);
    TrackAdRevenue(advert);
}

// --- banner -------------------------------------------------------------------------------

void AdsManager::OnBannerLoaded(const std::string& unit, const sdk::ads::AdInfo&) {
    engine::Log::Info("Banner ad loaded");
    // The banner is created at start-up but shown from here, once there is something to show.
    // bannerLayout_ keeps its default value until the first load has come this way.
    if (sdk::ads::AdMediation* sdk = Sdk()) {
        sdk->ShowBanner(BannerAdUnitId);
        bannerLayout_ = sdk->GetBannerLayout(unit);
    }
}

void AdsManager::OnBannerLoadFailed(const std::string&, const sdk::ads::AdError& error) {
    // Only logged: banners have no failure count and no scheduled retry here, unlike the
    // fullscreen formats.
    engine::Log::Info("Banner ad failed to load with error code: " +
                      AdvertError::From(error).CodeName());
}

void AdsManager::OnBannerRevenuePaid(const std::string&, const sdk::ads::AdInfo& info) {
    // Banners have no requester slots, so the impression goes straight to the report.
    TrackAdRevenue(AdvertInfo::From(info));
}

// --- app-open -----------------------------------------------------------------------------

void AdsManager::SubscribeAppOpenEvents(sdk::ads::AdMediation& sdk) {
    sdk::ads::FullscreenAdEvents& e = sdk.appOpenEvents;
    // Does the work of the Subscribe helper in AdsManager.cpp, which is local to that file. The
    // event is captured by reference and the undo step runs much later, so pass only events that
    // belong to the SDK object, never a local one.
    auto hook = [this](auto& event, auto handler) {
        const auto token = event.Subscribe(std::move(handler));
        unsubscribe_.push_back([&event, token] { event.Unsubscribe(token); });
    };
    hook(e.loaded, [this](const std::string& unit, const sdk::ads::AdInfo& info) {
        const AdvertInfo advert = AdvertInfo::From(info);
        engine::Log::Info("AppOpen ad loaded");
        slots._onAppOpenAdLoadedEventV2.Forward(unit, &advert);
        AppOpenRetryAttempt = 0;
    });
    hook(e.loadFailed, [this](const std::string& unit, const sdk::ads::AdError& error) {
        const AdvertError advert = AdvertError::From(error);
        ++AppOpenRetryAttempt;
        engine::Log::Info("AppOpen ad failed to load with error code: " + advert.CodeName());
        slots._onAppOpenAdLoadFailedEventV2.Forward(unit, &advert);
        // LoadAppOpenAd draws a unit anew, so the counter runs across all the units: a failure of
        // one lengthens the wait before the next, whichever that is.
        scheduled_.Schedule("LoadAppOpenAd", RetryDelay(AppOpenRetryAttempt),
                            [this] { LoadAppOpenAd(); });
    });
    hook(e.displayFailed, [this](const std::string& unit, const sdk::ads::AdError& error,
                                 const sdk::ads::AdInfo& info) {
        const AdvertError advertError = AdvertError::From(error);
        const AdvertInfo advert = AdvertInfo::From(info);
        engine::Log::Info("AppOpen ad failed to display with error code: " +
                          advertError.CodeName());
        slots._onAppOpenAdFailedToDisplayEventV2.Forward(unit, &advertError, &advert);
        LoadAppOpenAd();
    });
    hook(e.displayed, [this](const std::string& unit, const sdk::ads::AdInfo& info) {
        const AdvertInfo advert = AdvertInfo::From(info);
        engine::Log::Info("AppOpen ad displayed");
        slots._onAppOpenAdDisplayedEventV2.Forward(unit, &advert);
    });
    hook(e.clicked, [this](const std::string& unit, const sdk::ads::AdInfo& info) {
        const AdvertInfo advert = AdvertInfo::From(info);
        engine::Log::Info("AppOpen ad clicked");
        slots._onAppOpenAdClickedEventV2.Forward(unit, &advert);
    });
    hook(e.hidden, [this](const std::string& unit, const sdk::ads::AdInfo& info) {
        const AdvertInfo advert = AdvertInfo::From(info);
        engine::Log::Info("AppOpen ad dismissed");
        slots._onAppOpenAdHiddenEventV2.Forward(unit, &advert);
        // Unlike an interstitial or rewarded close, this one leaves lastTimeCloseInter alone and
        // so does not hold back the next interstitial.
        LoadAppOpenAd();
    });
    hook(e.revenuePaid, [this](const std::string& unit, const sdk::ads::AdInfo& info) {
        const AdvertInfo advert = AdvertInfo::From(info);
        slots._onAppOpenAdRevenuePaidEvent.Forward(unit, &advert);
        TrackAdRevenue(advert);
    });
}

}  // namespace ropemaze
