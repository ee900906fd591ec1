#pragma once
// Closes the test adverts of the ad-mediation stand-in as a player does: once an advert's
// close button has appeared, a tap on it with the virtual finger (pressed after one frame,
// released after the next).

#include "engine/core/Vector.h"

namespace ropemaze_app {

class AdvertCloser {
public:
    // After every frame of the game.
    void AfterFrame();
    // A full-screen advert is on screen (or its close is still being tapped).
    static bool AdvertUp();

private:
    bool pressing_ = false;
    engine::Vector2 at_;
};

}  // namespace ropemaze_app
