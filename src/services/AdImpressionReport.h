#pragma once
// One paid advert impression, reported as "ad_impression" to the analytics service (the
// revenue as a number) and to the attribution service (every value as text), with the same
// six keys in the same order: ad_platform, ad_source, ad_unit_name, ad_format, value,
// currency. Revenue is always in US dollars.

#include <string>

namespace ropemaze {

struct AdImpressionReport {
    std::string platform;  // the mediation platform
    std::string network;   // the ad network that filled the impression
    std::string adUnitId;
    std::string format;  // e.g. "INTER", "REWARDED", "BANNER"
    double revenue = 0;  // US dollars

    static constexpr const char* kEvent = "ad_impression";
    static constexpr const char* kCurrency = "USD";

    void Send() const;
};

}  // namespace ropemaze
