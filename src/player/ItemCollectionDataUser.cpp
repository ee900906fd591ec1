/*
 * Starts a collectible's record from its config and turns accumulated progress into a single step
 * from Unlocking to Unlocked.
 */
#include "src/player/ItemCollectionDataUser.h"

#include "src/game/model/CollectionItemConfig.h"

namespace ropemaze {

ItemCollectionDataUser::ItemCollectionDataUser(const CollectionItemConfig& config)
    : ItemType(CollectionItemType::CharacterItem), ItemId(config.ItemId) {}

bool ItemCollectionDataUser::TryUnlock(float appendProg) {
    if (Status != CollectionItemStatus::Unlocking) return false;
    UnlockProgress += appendProg;
    // From 0.5, adding 0.75 stores 1.25 and returns true; a repeat call then stops at the status
    // check.
    if (UnlockProgress >= 1.0f) {
        Status = CollectionItemStatus::Unlocked;
        return true;
    }
    return false;
}

}  // namespace ropemaze
