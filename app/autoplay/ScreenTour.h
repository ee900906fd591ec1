#pragma once
// A walk through the front of the game that photographs each screen and popup, pressing the
// real buttons with the bot's finger: the loading screen over the splash, the home screen,
// the level list, the settings, more coins and coming soon, a level in play, its quit
// confirmation, the loading screen on the way home, then a message popup and a load held
// for a press (which no front button opens yet). It shows a player at level 8 (seven
// levels behind them, 1,250 coins) so the level list has all three button looks.

#include <functional>
#include <string>
#include <vector>

#include "app/autoplay/ScreenFinger.h"

namespace ropemaze_app {

class ScreenTour {
public:
    // `frame` runs one frame; `shoot(name)` draws the current frame and saves it as `name`.
    ScreenTour(std::function<void()> frame, std::function<void(const std::string&)> shoot,
               float frameSeconds);

    // Walks the tour; false with `why` when a screen or a button did not come.
    bool Walk(std::string& why);
    // The file names shot, in order.
    const std::vector<std::string>& Shots() const { return shots_; }

private:
    void Shoot(const std::string& name);
    bool ShootUnopened(std::string& why);

    ScreenFinger finger_;
    std::function<void(const std::string&)> shoot_;
    std::vector<std::string> shots_;
};

}  // namespace ropemaze_app
