#pragma once
// The coins already picked up in one level layout, kept in the player profile.

#include <cstdint>
#include <vector>

#include "engine/core/FieldVisitor.h"

namespace ropemaze {

struct LevelSavedUserData {
    int32_t LevelIndex = 0;
    // One entry per coin marker of the layout, in marker order: 1 picked up, 0 still there.
    std::vector<int32_t> collectedMap;

    void Fields(engine::FieldVisitor& v) {
        v("LevelIndex", LevelIndex);
        v("collectedMap", collectedMap);
    }
    bool operator==(const LevelSavedUserData&) const = default;
};

}  // namespace ropemaze
