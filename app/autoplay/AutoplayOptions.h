#pragma once
// The autoplay driver's command line:
//   ropemaze-autoplay --data DIR --levels A-B [--play win|lose]
//                     [--screenshots DIR --every N] [--report FILE] [--memory-bound MB]
//   ropemaze-autoplay --data DIR --tour DIR    the front screens photographed instead [--resources
//   DIR]

#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace ropemaze_app {

enum class PlayGoal { Win, Lose };

struct AutoplayOptions {
    std::filesystem::path dataDir;      // persistent data folder: a fresh one is a fresh profile
    int firstLevel = 0, lastLevel = 0;  // 0-based level numbers, both played
    PlayGoal play = PlayGoal::Win;
    std::filesystem::path screenshotDir;  // empty: no screenshots
    int every = 0;                        // frames between screenshots
    std::filesystem::path reportFile;     // empty: no report file
    std::filesystem::path tourDir;        // set: photograph the front screens, play no level
    std::filesystem::path resources;      // empty: found as the game finds it
    // Above 0: the run fails when the resident size peaks above this many MB or does not stay
    // flat once settled (MemoryBound).
    int memoryBoundMb = 0;
};

// Parses the arguments after the program name. On a mistake returns nothing and says what
// is wrong in `error` (one line).
std::optional<AutoplayOptions> ParseAutoplayArgs(std::span<const std::string> args,
                                                 std::string& error);

const char* AutoplayUsage();

}  // namespace ropemaze_app
