#pragma once
// The ads manager's callback slots, one per SDK event that can be handed to a requester.
// Only the requester registrations of a show fill them; the loaded and load-failed slots and
// the app-open ones are there for screens that would want to hear of loads.

#include <string>

#include "src/services/AdsListenerSlot.h"

namespace ropemaze {

struct AdsRequesterSlots {
    using UnitInfo = AdsListenerSlot<const std::string&, const AdvertInfo*>;
    using UnitError = AdsListenerSlot<const std::string&, const AdvertError*>;
    using UnitErrorInfo =
        AdsListenerSlot<const std::string&, const AdvertError*, const AdvertInfo*>;
    using UnitReward = AdsListenerSlot<const std::string&, const AdvertReward*, const AdvertInfo*>;

    // Rewarded.
    UnitErrorInfo _onRewardedAdFailedToDisplayEventV2;
    UnitInfo _onRewardedAdDisplayedEventV2;
    UnitInfo _onRewardedAdClickedEventV2;
    UnitInfo _onRewardedAdRevenuePaidEvent;
    UnitReward _onRewardedAdReceivedRewardEventV2;
    UnitInfo _onRewardedAdHiddenEventV2;
    // Interstitial.
    UnitInfo _onInterstitialAdLoadedEventV2;
    UnitError _onInterstitialAdLoadFailedEventV2;
    UnitInfo _onInterstitialAdDisplayedEventV2;
    UnitErrorInfo _onInterstitialAdFailedToDisplayEventV2;
    UnitInfo _onInterstitialAdClickedEventV2;
    UnitInfo _onInterstitialAdRevenuePaidEvent;
    UnitInfo _onInterstitialAdHiddenEventV2;
    // App-open.
    UnitInfo _onAppOpenAdLoadedEventV2;
    UnitError _onAppOpenAdLoadFailedEventV2;
    UnitErrorInfo _onAppOpenAdFailedToDisplayEventV2;
    UnitInfo _onAppOpenAdDisplayedEventV2;
    UnitInfo _onAppOpenAdClickedEventV2;
    UnitInfo _onAppOpenAdRevenuePaidEvent;
    UnitReward _onAppOpenAdReceivedRewardEventV2;
    UnitInfo _onAppOpenAdHiddenEventV2;
};

}  // namespace ropemaze
