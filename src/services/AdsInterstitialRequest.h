#pragma once
// A requester that runs one action when the interstitial it asked for is over: closed,
// skipped by the manager (too soon after the last advert, or none ready), or not shown
// because the SDK failed to display it, so whoever waits on it (the end of a level) always
// goes on.

#include <functional>

#include "src/services/IAdsListener.h"

namespace ropemaze {

class AdsInterstitialRequest : public IAdsListener {
public:
    explicit AdsInterstitialRequest(std::function<void()> actWhenClose)
        : actWhenClose(std::move(actWhenClose)) {}

    std::function<void()> actWhenClose;  // may be empty

    void OnRewardedAdDismissedEvent(const std::string& adUnitId, const AdvertInfo* adInfo) override;
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const AdvertError* errorInfo,
                                          const AdvertInfo* adInfo) override;
};

}  // namespace ropemaze
