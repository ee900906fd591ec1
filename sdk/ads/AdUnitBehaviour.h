#pragma once
// How the stand-in's "networks" answer for one advert unit when adverts are played on the
// desktop: how often a load fills, how long it takes, what a miss reports, what an impression
// pays, and how long a shown advert runs before it can be closed.

#include <string>

#include "engine/core/ContentJson.h"
#include "sdk/ads/AdRecords.h"

namespace sdk::ads {

struct AdUnitBehaviour {
    float fillRate = 1;       // chance in [0, 1] that a load fills
    float latencyMin = 0.3f;  // seconds a load takes, drawn evenly from [min, max]
    float latencyMax = 1.2f;
    AdErrorCode failureCode = AdErrorCode::NoFill;  // what a load that does not fill reports
    double revenue = 0.0012;                        // US dollars per impression
    std::string networkName = "Test Network";
    // Full-screen adverts: seconds before the close button appears; a rewarded advert grants
    // its reward at that moment, so closing it earlier earns nothing.
    float countdownSeconds = 5;
    AdReward reward{"coins", 1};      // rewarded adverts
    float bannerRefreshSeconds = 30;  // banners: a new impression this often while visible

    // Fields missing from `json` keep the values already in `into`.
    static void Read(const engine::Json& json, AdUnitBehaviour& into);
};

}  // namespace sdk::ads
