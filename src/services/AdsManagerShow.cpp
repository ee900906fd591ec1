// Show requests: the interstitial interval, readiness, the requester registrations, and the
// report of a paid impression.
#include "sdk/ads/AdMediation.h"
#include "src/services/AdImpressionReport.h"
#include "src/services/AdsManager.h"
#include "src/services/ZorvoAnalytics.h"

namespace ropemaze {

void AdsManager::ShowInterstitial(IAdsListener& requester) {
    // The cast comes before the division so that parts of a second count. With the default cap,
    // 29.5 seconds is too soon and exactly 30 passes, as the test below is a strict less-than.
    const double elapsed =
        static_cast<double>(utcNow().ticks - lastTimeCloseInter.ticks) / DateTime::kTicksPerSecond;
    if (elapsed < InterstitialCap) {
        // A refusal is told as a close, so the requester can carry on as it does after an advert.
        // The info is null here, so that callback must check it before reading it.
        requester.OnRewardedAdDismissedEvent({}, nullptr);
        return;
    }
    // Logged after the interval test but before readiness is known, so attempts include requests
    // that end without an advert.
    if (ZorvoAnalytics* analytics = ZorvoAnalytics::Instance()) analytics->LogInterAttempt();
    sdk::ads::AdMediation* sdk = Sdk();
    if (sdk && sdk->IsInterstitialReady(InterstitialAdUnitId)) {
        // Registered before the show, so events raised during the call already reach this
        // requester.
        RegisterInterstitialRequester(requester);
        sdk->ShowInterstitial(InterstitialAdUnitId);
        return;
    }
    requester.OnRewardedAdDismissedEvent({}, nullptr);
}

bool AdsManager::IsRewardedReady() const {
    sdk::ads::AdMediation* sdk = Sdk();
    return sdk && sdk->IsRewardedReady(RewardedAdUnitId);
}

void AdsManager::ShowRewardedAd(IAdsListener& requester) {
    // Rewarded adverts have no interval to wait for, and the attempt is logged even when none is
    // ready.
    if (ZorvoAnalytics* analytics = ZorvoAnalytics::Instance()) analytics->LogRewardAttempt();
    sdk::ads::AdMediation* sdk = Sdk();
    if (sdk && sdk->IsRewardedReady(RewardedAdUnitId)) {
        RegisterVideoRequester(requester);
        sdk->ShowRewarded(RewardedAdUnitId);
        return;
    }
    requester.OnRewardedAdFailedToDisplayEvent(RewardedAdUnitId, nullptr, nullptr);
}

// Interstitial events arrive at the listener's OnRewardedAd methods, so an object that asks for
// both formats cannot tell them apart by the method called.
void AdsManager::RegisterInterstitialRequester(IAdsListener& requester) {
    slots._onInterstitialAdFailedToDisplayEventV2.Assign(
        requester, &IAdsListener::OnRewardedAdFailedToDisplayEvent);
    slots._onInterstitialAdDisplayedEventV2.Assign(requester,
                                                   &IAdsListener::OnRewardedAdDisplayedEvent);
    slots._onInterstitialAdClickedEventV2.Assign(requester,
                                                 &IAdsListener::OnRewardedAdClickedEvent);
    slots._onInterstitialAdRevenuePaidEvent.Assign(requester,
                                                   &IAdsListener::OnRewardedAdRevenuePaidEvent);
    slots._onInterstitialAdHiddenEventV2.Assign(requester,
                                                &IAdsListener::OnRewardedAdDismissedEvent);
}

// Writes only the rewarded slots; the requester of the last interstitial stays registered in its
// own.
void AdsManager::RegisterVideoRequester(IAdsListener& requester) {
    slots._onRewardedAdFailedToDisplayEventV2.Assign(
        requester, &IAdsListener::OnRewardedAdFailedToDisplayEvent);
    slots._onRewardedAdDisplayedEventV2.Assign(requester,
                                               &IAdsListener::OnRewardedAdDisplayedEvent);
    slots._onRewardedAdClickedEventV2.Assign(requester, &IAdsListener::OnRewardedAdClickedEvent);
    slots._onRewardedAdRevenuePaidEvent.Assign(requester,
                                               &IAdsListener::OnRewardedAdRevenuePaidEvent);
    slots._onRewardedAdReceivedRewardEventV2.Assign(requester,
                                                    &IAdsListener::OnRewardedAdReceivedRewardEvent);
    slots._onRewardedAdHiddenEventV2.Assign(requester, &IAdsListener::OnRewardedAdDismissedEvent);
}

void AdsManager::TrackAdRevenue(const AdvertInfo& info) {
    // Filled by position: the order here must match the report's fields.
    AdImpressionReport{kAdPlatform, info.NetworkName, info.AdUnitIdentifier, info.AdFormat,
                       info.Revenue}
        .Send();
}

}  // namespace ropemaze
