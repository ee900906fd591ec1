/*
 * Turns advert formats and error codes into the fixed text used in descriptions, notes and
 * settings.
 */
#include "sdk/ads/AdRecords.h"

namespace sdk::ads {

std::string_view FormatLabel(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Rewarded:
            return "REWARDED";
        case AdFormat::Banner:
            return "BANNER";
        case AdFormat::AppOpen:
            return "APPOPEN";
    }
    // Reached only by a number outside the enumerators, which a cast can produce.
    return "UNKNOWN";
}

// AdUnitBehaviour matches a settings file's failureCode against these names, so changing one
// changes which files are understood.
std::string_view ErrorCodeName(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::Unspecified:
            return "Unspecified";
        case AdErrorCode::NoFill:
            return "NoFill";
        case AdErrorCode::NetworkError:
            return "NetworkError";
        case AdErrorCode::NetworkTimeout:
            return "NetworkTimeout";
        case AdErrorCode::NotInitialized:
            return "NotInitialized";
        case AdErrorCode::InvalidAdUnit:
            return "InvalidAdUnit";
        case AdErrorCode::AdNotReady:
            return "AdNotReady";
        case AdErrorCode::FullscreenAdShowing:
            return "FullscreenAdShowing";
        case AdErrorCode::DisplayFailed:
            return "DisplayFailed";
    }
    return "Unknown";
}

}  // namespace sdk::ads
