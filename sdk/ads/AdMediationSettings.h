#pragma once
// What the ad-mediation stand-in does in place of the real mediation servers.
//
// Desktop mode plays adverts in the game window: a shown full-screen advert is an overlay
// with a countdown and a close button, the banner a bar at the bottom of the window, and
// loads fill by chance after a latency, per unit (AdUnitBehaviour). Scripted mode (tests)
// shows nothing on screen and answers every call from the queues of outcomes the test set
// up (see AdScript.h): a load with nothing scripted waits for its script, a show with
// nothing scripted is displayed, rewarded and closed at once.

#include <filesystem>
#include <map>
#include <string>

#include "sdk/ads/AdUnitBehaviour.h"

namespace sdk::ads {

enum class AdMediationMode { Desktop, Scripted };

struct AdMediationSettings {
    AdMediationMode mode = AdMediationMode::Desktop;
    float initDelay = 0.5f;  // seconds from Initialize to the SDK-initialised event
    // Per format, unless the unit has an entry of its own in `units`.
    AdUnitBehaviour interstitial, rewarded, banner, appOpen;
    std::map<std::string, AdUnitBehaviour> units;

    const AdUnitBehaviour& BehaviourOf(const std::string& unitId, AdFormat format) const;

    // Scripted mode, answering at once: what tests start from.
    static AdMediationSettings Scripted();
    // Desktop settings read from a JSON file: { "initDelay": s, "interstitial": {...},
    // "rewarded": {...}, "banner": {...}, "appOpen": {...}, "units": { "<id>": {...} } }.
    // A missing or unreadable file is one log line and the defaults.
    static AdMediationSettings LoadDesktop(const std::filesystem::path& file);
};

}  // namespace sdk::ads
