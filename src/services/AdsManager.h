#pragma once
// The one component that talks to the ad-mediation SDK. It starts the SDK, keeps one
// interstitial, one rewarded and one banner advert loaded, retries failed loads after 2, 4,
// 8, ... 64 seconds, shows interstitials no sooner than InterstitialCap seconds after the
// last advert closed, hands every SDK event about a shown advert to the screen object that
// asked for it (its requester), and reports each paid impression to analytics and to the
// attribution service.
//
// It lives on an object kept across scene changes (the template "Services/AdsManager", which
// the first scene includes); a second manager, in a later scene, destroys its own object.
// Without an installed SDK (tools and tests that install none) it loads nothing and answers
// every request as if nothing were ready.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sdk/ads/AdEvent.h"
#include "sdk/ads/AdRecords.h"
#include "src/foundation/Singleton.h"
#include "src/player/DateTime.h"
#include "src/services/AdsRequesterSlots.h"
#include "src/services/NamedDelayedCalls.h"

namespace sdk::ads {
class AdMediation;
}

namespace ropemaze {

class AdsManager : public Singleton<AdsManager> {
    ENGINE_TYPE(AdsManager)
public:
    // --- configuration (the template's fields) ----------------------------------------------
    // The application's key with the mediation service: 86 letters, digits, "-" and "_".
    std::string MediationSdkKey;
    std::string InterstitialAdUnitId;  // 16 lowercase hexadecimal digits each
    std::string RewardedAdUnitId;
    std::string BannerAdUnitId;
    // App-open units in the ad network's long form; nothing in the game starts them.
    std::vector<std::string> AppOpenAdIds;
    bool AppOpenAdEnable = true;
    float InterstitialCap = 30;  // seconds from an advert's close to the next interstitial
    float AOACap = 30;

    // --- state ------------------------------------------------------------------------------
    std::string currentAOAId;      // the app-open unit last asked for
    bool isBannerShowing = false;  // changed only by SetBannerShowing and the toggle
    bool canShowAOA = false;
    // When the last interstitial or rewarded advert closed; the minimum date lets the first
    // interstitial through.
    DateTime lastTimeCloseInter = DateTime::MinValue();
    DateTime lastTimeCloseAOA = DateTime::MinValue();
    int32_t interstitialRetryAttempt = 0;  // consecutive load failures per format
    int32_t rewardedRetryAttempt = 0;
    int32_t AppOpenRetryAttempt = 0;
    AdsRequesterSlots slots;
    // The UTC clock the interval is read from (tests move it).
    std::function<DateTime()> utcNow = &DateTime::UtcNow;

    AdsManager();
    ~AdsManager() override;
    void Fields(engine::FieldVisitor& v) override;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // The banner's place on screen as the SDK reported it when the banner loaded.
    const sdk::ads::BannerLayout& BannerLayout() const { return bannerLayout_; }

    // An interstitial for `requester`, unless one closed less than InterstitialCap seconds
    // ago or none is ready: then the requester hears OnRewardedAdDismissedEvent at once.
    // Does not look at the player's no-adverts switch; its caller does.
    void ShowInterstitial(IAdsListener& requester);
    bool IsRewardedReady() const;
    // A rewarded advert for `requester`; with none ready, the requester hears
    // OnRewardedAdFailedToDisplayEvent at once, with the rewarded unit and no error.
    void ShowRewardedAd(IAdsListener& requester);

    // Banner controls. HideBanner leaves isBannerShowing as it is.
    void HideBanner();
    void SetBannerShowing(bool show);
    void ToggleBannerVisibility();

    // Start-up of each format: subscribes its SDK events and loads (creates the banner).
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeBannerAds();
    void InitializeAppOpenAds();
    void LoadInterstitial();
    void LoadRewardedAd();
    void LoadAppOpenAd();  // one of AppOpenAdIds at random

    // Fill the interstitial (five) or rewarded (six) callback slots with the requester's
    // methods, replacing the earlier requester. Registrations stay until the next show.
    void RegisterInterstitialRequester(IAdsListener& requester);
    void RegisterVideoRequester(IAdsListener& requester);

    // A paid impression of any format, to analytics and to the attribution service.
    void TrackAdRevenue(const AdvertInfo& info);

    // Seconds before the retry that follows the n-th consecutive load failure.
    static float RetryDelay(int32_t attempt);
    // The retries pending ("LoadInterstitial", "LoadRewardedAd", "LoadAppOpenAd").
    const NamedDelayedCalls& ScheduledCalls() const { return scheduled_; }

    // The name of the mediation platform, as impressions report it.
    static constexpr const char* kAdPlatform = "Test Mediation";

private:
    sdk::ads::AdMediation* Sdk() const;
    void OnSdkInitialized();
    // SDK event handlers (AdsManagerEvents.cpp).
    void OnInterstitialLoaded(const std::string& unit, const sdk::ads::AdInfo& info);
    void OnInterstitialLoadFailed(const std::string& unit, const sdk::ads::AdError& error);
    void OnInterstitialDisplayFailed(const std::string& unit, const sdk::ads::AdError& error,
                                     const sdk::ads::AdInfo& info);
    void OnInterstitialDisplayed(const std::string& unit, const sdk::ads::AdInfo& info);
    void OnInterstitialClicked(const std::string& unit, const sdk::ads::AdInfo& info);
    void OnInterstitialHidden(const std::string& unit, const sdk::ads::AdInfo& info);
    void OnInterstitialRevenuePaid(const std::string& unit, const sdk::ads::AdInfo& info);
    void OnRewardedLoaded(const std::string& unit, const sdk::ads::AdInfo& info);
    void OnRewardedLoadFailed(const std::string& unit, const sdk::ads::AdError& error);
    void OnRewardedDisplayFailed(const std::string& unit, const sdk::ads::AdError& error,
                                 const sdk::ads::AdInfo& info);
    void OnRewardedDisplayed(const std::string& unit, const sdk::ads::AdInfo& info);
    void OnRewardedClicked(const std::string& unit, const sdk::ads::AdInfo& info);
    void OnRewardedHidden(const std::string& unit, const sdk::ads::AdInfo& info);
    void OnRewardedReceivedReward(const std::string& unit, const sdk::ads::AdReward& reward,
                                  const sdk::ads::AdInfo& info);
    void OnRewardedRevenuePaid(const std::string& unit, const sdk::ads::AdInfo& info);
    void OnBannerLoaded(const std::string& unit, const sdk::ads::AdInfo& info);
    void OnBannerLoadFailed(const std::string& unit, const sdk::ads::AdError& error);
    void OnBannerRevenuePaid(const std::string& unit, const sdk::ads::AdInfo& info);
    void SubscribeAppOpenEvents(sdk::ads::AdMediation& sdk);

    void Unsubscribe();

    NamedDelayedCalls scheduled_;
    sdk::ads::BannerLayout bannerLayout_;
    // What this manager subscribed to, so it can leave the SDK when it goes.
    std::vector<std::function<void()>> unsubscribe_;
};

}  // namespace ropemaze
