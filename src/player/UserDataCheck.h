#pragma once
// Checks the values of a profile read from the save file and mends those the game cannot
// play with, so a damaged or foreign file, or a content update that renumbered skins, never
// leaves the player stuck: levels are kept in range, the balance is not negative, records
// the catalogue does not know are dropped, and every type the levels need has an equipped
// item. Each mend writes one log line; what is mended is what the next save writes.

#include <cstdint>

namespace ropemaze {

class UserData;

class UserDataCheck {
public:
    // No player reaches this level; it keeps "Level {n + 1}" and every level step in range.
    static constexpr int32_t kMaxLevel = 999999;

    // Mends `profile` in place; returns how many values were mended.
    static int Mend(UserData& profile);
};

}  // namespace ropemaze
