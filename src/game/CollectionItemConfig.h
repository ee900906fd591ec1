#pragma once
// One collectible skin as the designers set it up: its kind and id, when progress reaches
// it, whether a new player starts with it, and the pictures and figures the screens and
// levels show for it.

#include <cstdint>
#include <string>

#include "engine/core/Asset.h"
#include "src/game/GameEnums.h"

namespace ropemaze {

class CollectionItemConfig : public engine::Asset {
    ENGINE_ASSET(CollectionItemConfig)
public:
    int32_t ItemId = 0;  // unique within ItemType
    CollectionItemType ItemType = CollectionItemType::None;
    std::string ItemName;
    // Level index (0-based) from which progress reaches the item; the sort key of every list.
    int32_t UnlockAtLevel = 0;
    float dogTileWidth = 20;  // dogs: width of the rope drawn with the body texture
    bool IsDefaultItem = false;  // a new player starts with it equipped
    bool Unlockable = false;
    // Level index whose end offers the item in the unlock popup (shown as this + 1).
    int32_t UnlockRequireLevelIndex = 0;
    int32_t UnlockRequireAdsCount = 0;
    int32_t UnlockRequireTrapsCount = 0;
    int32_t UnlockRequireSkinCount = 0;

    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace ropemaze
