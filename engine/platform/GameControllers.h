#pragma once
// The game controllers attached to the machine, opened while the windowed application runs,
// for the one thing the game asks of them: rumble, the desktop's stand-in for a phone's
// vibration motor. Headless runs open none, so Rumble answers false there.

union SDL_Event;

namespace engine {

class GameControllers {
public:
    GameControllers() = delete;

    // Starts SDL's controller support and opens what is attached; false when it cannot.
    static bool Open();
    static void Close();
    // Opens controllers attached later and lets go of removed ones.
    static void HandleEvent(const SDL_Event& event);
    static int Count();

    // Rumbles every open controller; motor strengths 0..1. False when none rumbled.
    static bool Rumble(float lowFrequency, float highFrequency, int milliseconds);
};

}  // namespace engine
