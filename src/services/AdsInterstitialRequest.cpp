#include "src/services/AdsInterstitialRequest.h"

namespace ropemaze {

void AdsInterstitialRequest::OnRewardedAdDismissedEvent(const std::string&, const AdvertInfo*) {
    if (actWhenClose) actWhenClose();
}

// An advert that never showed is over as well: waiting for its close would wait for ever.
void AdsInterstitialRequest::OnRewardedAdFailedToDisplayEvent(const std::string&,
                                                              const AdvertError*,
                                                              const AdvertInfo*) {
    if (actWhenClose) actWhenClose();
}

}  // namespace ropemaze
