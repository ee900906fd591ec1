#pragma once
// A walk through the screens that pay for a level, photographing each, after the front tour:
// the collections popup on each tab (a player at level 13 with skins in every state), the
// unlock popup of a new dog, the win panel with its bonus meter swinging, a lost level's
// panel with try-again, and that level won on a second try with its item's progress counting
// on the unlock panel. Levels are played by the bot; the popups' buttons are pressed with the
// finger.

#include <functional>
#include <string>
#include <vector>

#include "app/autoplay/ScreenFinger.h"

namespace ropemaze_app {

class RewardTour {
public:
    // `frame` runs one frame (closing the test adverts as a player does); `shoot(name)` draws
    // the current frame and saves it as `name`.
    RewardTour(std::function<void()> frame, std::function<void(const std::string&)> shoot,
               float frameSeconds);

    // Starts on the home screen; false with `why` when a screen or a button did not come.
    bool Walk(std::string& why);
    const std::vector<std::string>& Shots() const { return shots_; }

private:
    void Shoot(const std::string& name);
    bool Collections(std::string& why);
    // Plays the current level from the home screen's play button to its outcome.
    bool PlayFromHome(bool win, std::string& why);

    std::function<void()> frame_;
    float dt_;
    ScreenFinger finger_;
    std::function<void(const std::string&)> shoot_;
    std::vector<std::string> shots_;
};

}  // namespace ropemaze_app
