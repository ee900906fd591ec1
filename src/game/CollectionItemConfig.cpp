/*
 * Names each field of a skin for the visitor that walks its content. The strings are the keys
 * content uses, so renaming one cuts existing assets off from that field.
 */
#include "src/game/CollectionItemConfig.h"

namespace ropemaze {

void CollectionItemConfig::Fields(engine::FieldVisitor& v) {
    v("ItemId", ItemId);
    v("ItemType", ItemType);
    v("ItemName", ItemName);
    v("UnlockAtLevel", UnlockAtLevel);
    v("dogTileWidth", dogTileWidth);
    v("IsDefaultItem", IsDefaultItem);
    v("Unlockable", Unlockable);
    v("UnlockRequireLevelIndex", UnlockRequireLevelIndex);
    v("UnlockRequireAdsCount", UnlockRequireAdsCount);
    v("UnlockRequireTrapsCount", UnlockRequireTrapsCount);
    v("UnlockRequireSkinCount", UnlockRequireSkinCount);
}

}  // namespace ropemaze
