#pragma once
// The outside services as the desktop build runs them, chosen once at start-up by the game
// and its tools (tests keep the in-memory and scripted modes): analytics appended to
// "analytics.jsonl", crash reports and last words in "crashes.log", both in the player's data
// folder, and haptics played on game controllers or as a camera shake. Remote configuration
// already reads the data folder's "remote_config.json" in its start mode.

namespace ropemaze {

struct DesktopServices {
    bool analyticsFile = true;
    bool crashReports = true;    // also installs the terminate and fatal-signal handlers
    bool hapticPlayback = true;  // off: haptics are only recorded

    // Call after the engine exists (the data folder is the engine's).
    void Install() const;

    // Makes a copy of the services' template ("Services/ZorvoServices") and runs frames until the
    // dependency check has answered and the services have started or been refused (at
    // most `maxFrames` of `frameSeconds`), as the first scene of the game does before any
    // level is played. For tools that open straight on a level.
    static void StartBeforeFirstScene(int maxFrames = 120, float frameSeconds = 1.0f / 60.0f);
};

}  // namespace ropemaze
