#pragma once
// The bot's way to a level through the game's own screens, pressing the real buttons with
// the finger: from the splash scene to the home screen, then for each level
//   - past the unlock popups of a level just ended (got-it), the end-of-level popup's
//     no-thanks, when the level just won leads to the one wanted;
//   - otherwise home (the popup's home button after a win; after a loss its try-again, then
//     the pause button's quit), then the play button for the current level or the level
//     list's button.
// A level beyond the furthest one reached is made reachable first, as a tool may: the
// profile's furthest level is raised to it (the route says so). A level past the list's last
// page becomes the current level and is started with play.

#include <functional>
#include <string>

#include "app/autoplay/ScreenFinger.h"

namespace engine {
class Component;
}
namespace ropemaze {
class GameManager;
}

namespace ropemaze_app {

class FrontPath {
public:
    // `frame` runs one frame of the game; `frameSeconds` is its length.
    FrontPath(std::function<void()> frame, float frameSeconds);

    // Loads the splash scene and waits until the home screen takes presses.
    bool OpenFromSplash(std::string& why);
    // Gets `level` started in a fresh game scene (not yet in play: its title runs). `route`
    // says which way it went ("next", "play", "level list", ...).
    bool Reach(int level, std::string& route, std::string& why);
    // Closes each unlock popup of the level just ended (got-it) until its result shows.
    bool PastUnlockPopups(ropemaze::GameManager& gm, std::string& why);

private:
    bool HomeTakesPresses() const;
    bool ToHome(std::string& why);
    bool FromHome(int level, std::string& route, std::string& why);
    // Waits for a game scene other than the one running when the load was asked for.
    bool UntilNewLevel(std::string& why, float seconds = 8);
    bool UntilShown(const engine::Component* widget, std::string& why);

    ScreenFinger finger_;
};

}  // namespace ropemaze_app
