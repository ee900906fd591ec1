#pragma once
// The screen the player is on, as the popups shared between screens see it. The more-coins
// popup exists on the home screen and in the game scene, and its purchase button opens the
// coming-soon popup of whichever screen holds it; the home screen and the game scene's
// controller implement this and register while they live.

namespace ropemaze {

class UIPopupComingSoon;

class ScreenPopups {
public:
    virtual ~ScreenPopups() = default;

    // This screen's coming-soon popup, or null.
    virtual UIPopupComingSoon* ComingSoonPopup() const = 0;

    // The screen registered last and still alive, or null.
    static ScreenPopups* Current() { return current_; }
    static void Register(ScreenPopups* screen) { current_ = screen; }
    // Clears the slot when `screen` holds it (a screen going away).
    static void Unregister(ScreenPopups* screen) {
        if (current_ == screen) current_ = nullptr;
    }

private:
    static inline ScreenPopups* current_ = nullptr;
};

}  // namespace ropemaze
