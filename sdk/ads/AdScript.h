#pragma once
// The outcomes a test scripts for the stand-in's calls, one queue per unit and kind of call,
// taken in call order.

#include "sdk/ads/AdRecords.h"

namespace sdk::ads {

// The answer to one load (or, for a banner, to its creation).
struct ScriptedLoad {
    bool fill = true;
    AdErrorCode error = AdErrorCode::NoFill;  // reported when it does not fill
    float latency = 0;                        // seconds before the answer
};

enum class RewardTiming { None, BeforeHidden, AfterHidden };

// What happens to one shown full-screen advert.
struct ScriptedShow {
    bool displayFails = false;
    AdErrorCode error = AdErrorCode::DisplayFailed;
    bool clicked = false;  // the player taps the advert once it is up
    float closeAfter = 0;  // seconds of game time it stays up; < 0: until CloseFullscreen
    RewardTiming reward = RewardTiming::BeforeHidden;  // rewarded adverts only
};

}  // namespace sdk::ads
