#pragma once
// The social platform: initialised once per process, with a callback for when the start
// has finished and one for when the platform's own interface covers the game (false) or
// gives it back (true). Activate-app tells the platform the app came to the front. Every
// callback runs on the main thread, at the start of a frame.
//
// Two modes: on the desktop the start succeeds one frame later and nothing covers the
// game unless ShowPlatformInterface is called; in the scripted mode (tests) the start
// succeeds or fails as set.

#include <functional>

namespace sdk::social {

class SocialPlatform {
public:
    SocialPlatform() = delete;

    static bool IsInitialized();
    // Main thread. A second call while a start is under way only replaces the callbacks.
    static void Init(std::function<void()> onInitComplete,
                     std::function<void(bool isGameShown)> onHideGame);
    static void ActivateApp();
    // Activate-app events sent so far.
    static int ActivateAppCount();

    // The platform's interface comes up over the game, or goes away again.
    static void ShowPlatformInterface();
    static void HidePlatformInterface();

    // Scripted mode: whether the next starts succeed.
    static void ScriptInit(bool succeeds);
    // Back to a desktop platform that was never started (tests).
    static void Reset();
};

}  // namespace sdk::social
