#pragma once
// The events of the ad-mediation SDK, one set per format, raised on the main thread in the
// order a mediation SDK reports them: for a shown full-screen advert, displayed → revenue
// paid → (rewarded: reward received) → hidden, or display failed instead of displayed.

#include <string>

#include "sdk/ads/AdEvent.h"
#include "sdk/ads/AdRecords.h"

namespace sdk::ads {

struct FullscreenAdEvents {
    AdEvent<const std::string&, const AdInfo&> loaded;
    AdEvent<const std::string&, const AdError&> loadFailed;
    AdEvent<const std::string&, const AdInfo&> displayed;
    AdEvent<const std::string&, const AdError&, const AdInfo&> displayFailed;
    AdEvent<const std::string&, const AdInfo&> clicked;
    AdEvent<const std::string&, const AdInfo&> hidden;
    AdEvent<const std::string&, const AdInfo&> revenuePaid;
    // Rewarded adverts only.
    AdEvent<const std::string&, const AdReward&, const AdInfo&> receivedReward;
};

struct BannerAdEvents {
    AdEvent<const std::string&, const AdInfo&> loaded;
    AdEvent<const std::string&, const AdError&> loadFailed;
    AdEvent<const std::string&, const AdInfo&> clicked;
    AdEvent<const std::string&, const AdInfo&> revenuePaid;
};

// What the SDK-initialised event carries.
struct SdkConfiguration {
    bool testMode = true;  // every advert of the stand-in is a test advert
    std::string countryCode = "US";
};

}  // namespace sdk::ads
