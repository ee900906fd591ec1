#pragma once
// The bot's finger on the interface: it taps a button at the centre of its rectangle, as a
// player would, and only once a press there reaches that button (nothing covers it, it is
// shown) and the button stands still (a popup holding it has finished zooming open).

#include <functional>
#include <string>

#include "engine/core/Vector.h"

namespace engine {
class Component;
}

namespace ropemaze_app {

class ScreenFinger {
public:
    static constexpr float kReachSeconds = 2;  // longest wait for a button to come into reach

    // `frame` runs one frame of the game, `frameSeconds` long.
    ScreenFinger(std::function<void()> frame, float frameSeconds)
        : frame_(std::move(frame)), dt_(frameSeconds) {}

    // The centre of the widget's rectangle in screen pixels.
    static engine::Vector2 CentreOf(const engine::Component& widget);
    // A press at the widget's centre would reach the widget.
    static bool Reachable(const engine::Component& widget);

    // Waits (at most kReachSeconds) until the widget stands still where it can be reached,
    // then presses and releases at its centre over two frames; false with `why` when it never
    // could be.
    bool Tap(const engine::Component* widget, std::string& why);
    // Runs frames until `done` holds, at most `seconds`; false when it never did.
    bool Until(const std::function<bool()>& done, float seconds);
    void Wait(float seconds);

private:
    std::function<void()> frame_;
    float dt_;
};

}  // namespace ropemaze_app
