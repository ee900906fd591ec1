#pragma once
// The content the game cannot be played without, checked before the first scene opens: the
// configuration, every authored level, the position setups, the coin, the goal, the
// collectible catalogue, the main font and the scenes. A missing or refused piece would
// otherwise give a wrong game (figures mid-maze, invisible coins, a level won in a few
// frames, no dog), so the start stops with one message instead.

#include <string>
#include <vector>

namespace ropemaze {

class RequiredContent {
public:
    // Problems found, each a sentence naming the file and the reason (the reader's own
    // message when a file was refused); empty when the game can start. Needs an engine with
    // the game's types registered. Readers' log lines are gathered into the problems, not
    // printed.
    static std::vector<std::string> Check();
    // The authored level `level` built and checked in full (routes, traps, camera fit), as
    // the level about to be played; empty past the authored levels.
    static std::vector<std::string> CheckLevel(int level);
};

}  // namespace ropemaze
