#pragma once
// The crash reporter: records handled exceptions and non-fatal reports, each with the user
// identifier, the custom keys and the last log lines (its own log and the engine's), and
// in the desktop mode also the process's own death.
//
// Two modes:
//  - desktop (StartDesktop): reports are appended to a file (crashes.log in the player's
//    data folder), and a terminate handler and fatal-signal handlers write the last lines
//    there before the process dies, then hand the signal on to whoever handled it before
//    (the default action, or a sanitizer's report);
//  - memory (tests, and the start mode): reports are kept in memory; no file, no handlers.
// Main thread, apart from the handlers.

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sdk::crash {

struct CrashReport {
    bool fatal = false;
    std::string type;  // the exception's type, or the signal's name
    std::string message;
    std::string userId;
    std::vector<std::pair<std::string, std::string>> keys;
    std::vector<std::string> lastLines;
    std::chrono::system_clock::time_point time;
};

class CrashReporter {
public:
    CrashReporter() = delete;

    static constexpr const char* kFileName = "crashes.log";

    static void StartDesktop(const std::filesystem::path& file);
    static void UseMemory();

    // A handled exception (or any non-fatal problem worth a report).
    static void RecordException(std::string_view type, std::string_view message);
    // A line for the next report's log (the engine's lines are added by themselves).
    static void Log(std::string_view line);
    static void SetCustomKey(std::string key, std::string value);
    static void SetUserId(std::string id);

    // The non-fatal reports so far, oldest first (in both modes).
    static const std::vector<CrashReport>& Reports();
    // The lines the next report would carry, oldest first.
    static std::vector<std::string> LastLines();
    // Back to an empty memory mode (tests); removes the handlers it installed.
    static void Reset();
};

}  // namespace sdk::crash
