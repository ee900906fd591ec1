#pragma once
// What the game keeps of the advert records the ad-mediation SDK hands over: the advert
// shown (or loaded), an error, and a reward. They are also what the ads manager passes to an
// advert's requester (IAdsListener).

#include <cstdint>
#include <string>

#include "sdk/ads/AdRecords.h"

namespace ropemaze {

struct AdvertInfo {
    std::string NetworkName;
    std::string AdUnitIdentifier;
    std::string AdFormat;  // "INTER", "REWARDED", "BANNER", ...
    double Revenue = 0;    // US dollars

    static AdvertInfo From(const sdk::ads::AdInfo& info) {
        return {info.networkName, info.adUnitId, info.format, info.revenue};
    }
};

struct AdvertError {
    sdk::ads::AdErrorCode Code = sdk::ads::AdErrorCode::Unspecified;

    // The code's name, as log lines write it.
    std::string CodeName() const { return std::string(sdk::ads::ErrorCodeName(Code)); }
    static AdvertError From(const sdk::ads::AdError& error) { return {error.code}; }
};

struct AdvertReward {
    std::string Label;
    int32_t Amount = 0;

    static AdvertReward From(const sdk::ads::AdReward& reward) {
        return {reward.label, reward.amount};
    }
};

}  // namespace ropemaze
