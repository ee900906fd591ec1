#pragma once
// What asks the ads manager for an advert: the manager calls its requester back about the
// advert it shows for it. The same six calls serve interstitial and rewarded adverts. Any
// argument may be absent (null, or an empty unit id) when the manager answers a request
// itself without showing anything; a call a requester has no use for does nothing.
//
// A requester may be destroyed while it is still registered with the manager: the manager
// holds it through Alive() and stops calling it then.

#include <memory>
#include <string>

#include "src/services/AdvertRecords.h"

namespace ropemaze {

class IAdsListener {
public:
    IAdsListener() = default;
    IAdsListener(const IAdsListener&) {}  // a copy is a requester of its own
    IAdsListener& operator=(const IAdsListener&) { return *this; }
    virtual ~IAdsListener() = default;

    virtual void OnRewardedAdFailedToDisplayEvent(const std::string& /*adUnitId*/,
                                                  const AdvertError* /*errorInfo*/,
                                                  const AdvertInfo* /*adInfo*/) {}
    virtual void OnRewardedAdDisplayedEvent(const std::string& /*adUnitId*/,
                                            const AdvertInfo* /*adInfo*/) {}
    virtual void OnRewardedAdClickedEvent(const std::string& /*adUnitId*/,
                                          const AdvertInfo* /*adInfo*/) {}
    virtual void OnRewardedAdDismissedEvent(const std::string& /*adUnitId*/,
                                            const AdvertInfo* /*adInfo*/) {}
    virtual void OnRewardedAdReceivedRewardEvent(const std::string& /*adUnitId*/,
                                                 const AdvertReward* /*reward*/,
                                                 const AdvertInfo* /*adInfo*/) {}
    virtual void OnRewardedAdRevenuePaidEvent(const std::string& /*adUnitId*/,
                                              const AdvertInfo* /*adInfo*/) {}

    // Expires when this requester is destroyed.
    std::weak_ptr<const void> Alive() const { return alive_; }

private:
    std::shared_ptr<const char> alive_ = std::make_shared<const char>(0);
};

}  // namespace ropemaze
