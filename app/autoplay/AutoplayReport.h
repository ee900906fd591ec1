#pragma once
// What the autoplay driver found, level by level, and its JSON form:
//   {"levels":[{"level":0,"realIndex":0,"mode":"FindItemInMaze","result":"win","coins":2,
//               "frames":900,"seconds":18.0,"route":"play","claimed":"Dog Hazel"}],
//    "wins":1,"losses":0}

#include <filesystem>
#include <string>
#include <vector>

namespace ropemaze_app {

struct LevelOutcome {
    int level = 0;       // level number played (0-based)
    int realIndex = 0;   // layout actually loaded for it
    std::string mode;    // "FindItemInMaze" or "MazeRunner"
    std::string result;  // "win", "lose", "skipped" (nothing to lose on) or "failed"
    int coins = 0;       // coins picked up in the level (not the end-of-level reward)
    int frames = 0;      // frames from the scene load to the outcome
    float seconds = 0;   // game time of those frames
    std::string note;    // why a level failed or was skipped; empty otherwise
    // How the bot reached the level through the screens: "next" (the result panel's next
    // button), "play" or "level list", with what it had to change first, if anything.
    std::string route;
    // The skin claimed through the collections at the level's end ("Dog Hazel"), if any.
    std::string claimed;
};

struct AutoplayReport {
    std::vector<LevelOutcome> levels;
    int Wins() const;
    int Losses() const;
    std::string ToJson() const;
    // Writes ToJson() to `file` (folders made as needed); false when it cannot.
    bool Write(const std::filesystem::path& file) const;
};

}  // namespace ropemaze_app
