#pragma once
// What the ad-mediation SDK hands its caller: the advert's description, an error, a reward,
// and a banner's place on screen.

#include <cstdint>
#include <string>
#include <string_view>

namespace sdk::ads {

enum class AdFormat : int32_t { Interstitial, Rewarded, Banner, AppOpen };

// The format as the SDK writes it in an advert's description ("INTER", "REWARDED", ...).
std::string_view FormatLabel(AdFormat format);

enum class AdErrorCode : int32_t {
    Unspecified,
    NoFill,               // no network had an advert for the unit
    NetworkError,         // the request could not reach the network
    NetworkTimeout,       // the network did not answer in time
    NotInitialized,       // a call made before the SDK reported ready
    InvalidAdUnit,        // an empty unit id
    AdNotReady,           // show called with nothing loaded for the unit
    FullscreenAdShowing,  // show called while another full-screen advert is up
    DisplayFailed,        // the advert was loaded but could not be shown
};

// "NoFill", "NetworkTimeout", ...: the name callers write into their log lines.
std::string_view ErrorCodeName(AdErrorCode code);

struct AdInfo {
    std::string adUnitId;
    std::string format;       // FormatLabel of the unit's format
    std::string networkName;  // the network that filled the request
    double revenue = 0;       // what this impression paid, in US dollars
};

struct AdError {
    AdErrorCode code = AdErrorCode::Unspecified;
    std::string message;
};

struct AdReward {
    std::string label;
    int32_t amount = 0;
};

// A banner's rectangle in screen pixels (origin at the lower-left corner, y up).
struct BannerLayout {
    float x = 0, y = 0, width = 0, height = 0;
};

enum class BannerPosition : int32_t { TopCenter, BottomCenter };

}  // namespace sdk::ads
