/*
 * Overrides all six calls of the ads listener interface, whose own versions do nothing, so that an
 * instance registered as a requester leaves a trace of what it is told. It adds no state of its
 * own.
 */
#pragma once
// A diagnostic requester: writes one log line for every call it hears and does nothing else.

#include "src/services/IAdsListener.h"

namespace ropemaze {

class SimpleTestAd : public IAdsListener {
public:
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const AdvertError* errorInfo,
                                          const AdvertInfo* adInfo) override;
    void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const AdvertInfo* adInfo) override;
    void OnRewardedAdClickedEvent(const std::string& adUnitId, const AdvertInfo* adInfo) override;
    void OnRewardedAdDismissedEvent(const std::string& adUnitId, const AdvertInfo* adInfo) override;
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const AdvertReward* reward,
                                         const AdvertInfo* adInfo) override;
    void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId,
                                      const AdvertInfo* adInfo) override;
    // A plain member, not an override: it is not among the listener's six calls, so it is reached
    // only by a direct call on this type.
    void OnRewardedAdFailedEvent(const std::string& adUnitId, const AdvertError* errorInfo);
};

}  // namespace ropemaze
