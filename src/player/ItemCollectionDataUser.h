#pragma once
// The player's state of one collectible skin; identified by (ItemType, ItemId).

#include <cstdint>

#include "src/game/model/GameEnums.h"

namespace ropemaze {

class CollectionItemConfig;

struct ItemCollectionDataUser {
    CollectionItemType ItemType = CollectionItemType::Character;
    int32_t ItemId = 0;
    // Fraction towards unlocking; 1 or more is complete (not clamped).
    float UnlockProgress = 0;
    CollectionItemStatus Status = CollectionItemStatus::Locked;
    int32_t AdsUnlockCount = 0;

    ItemCollectionDataUser() = default;
    // A locked character-item record for the config's id (whatever the config's own type).
    explicit ItemCollectionDataUser(const CollectionItemConfig& config);
    ItemCollectionDataUser(int32_t itemId, CollectionItemType itemType, float unlockProgress,
                           CollectionItemStatus status)
        : ItemType(itemType), ItemId(itemId), UnlockProgress(unlockProgress), Status(status) {}

    void SetStatus(CollectionItemStatus st) { Status = st; }
    // Adds progress while Unlocking; true when that completes it (it becomes Unlocked).
    bool TryUnlock(float appendProg);

    bool operator==(const ItemCollectionDataUser&) const = default;
};

}  // namespace ropemaze
