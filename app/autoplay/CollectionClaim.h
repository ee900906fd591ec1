#pragma once
// The bot's way through the collections popup at a level's end, as a player claims a skin
// the game has unlocked: past the unlock panel's no-thanks when a win has just completed an
// item, the end-of-level popup's collections button, the skin's tab and
// page, a tap on its cell, the rewarded advert watched to its close, then the popup closed
// again. It claims the first unlocked skin of the profile (characters, then character items,
// then dogs), if there is one.

#include <string>

#include "app/autoplay/ScreenFinger.h"

namespace ropemaze {
class GameManager;
}

namespace ropemaze_app {

class CollectionClaim {
public:
    explicit CollectionClaim(ScreenFinger& finger) : finger_(finger) {}

    // At the end of a level whose result shows. `claimed` names the skin taken ("Dog Hazel"),
    // empty when none was waiting; false with `why` when a step of the way failed.
    bool ClaimFirstUnlocked(ropemaze::GameManager& gm, std::string& claimed, std::string& why);

private:
    ScreenFinger& finger_;
};

}  // namespace ropemaze_app
