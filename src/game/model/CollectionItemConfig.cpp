/*
 * Lists a collectible's fields for the visitor under the names its content uses, and picks the
 * picture for screens that want an outline.
 */
#include "src/game/model/CollectionItemConfig.h"

namespace ropemaze {

// Fields that no operation reads are visited too, so that assets carrying them still load.
void CollectionItemConfig::Fields(engine::FieldVisitor& v) {
    v("ItemId", ItemId);
    v("ItemType", ItemType);
    v("ItemName", ItemName);
    v("spr_item", spr_item);
    v("spr_itemOutline", spr_itemOutline);
    v("UnlockAtLevel", UnlockAtLevel);
    v("prefabDropItem", prefabDropItem);
    v("prefabMazeRunner", prefabMazeRunner);
    v("prefabDogMouth", prefabDogMouth);
    v("prefabUI", prefabUI);
    v("tex_DogTile", tex_DogTile);
    v("dogTileWidth", dogTileWidth);
    v("IsDefaultItem", IsDefaultItem);
    v("Unlockable", Unlockable);
    v("UnlockRequireLevelIndex", UnlockRequireLevelIndex);
    v("UnlockRequireAdsCount", UnlockRequireAdsCount);
    v("UnlockRequireTrapsCount", UnlockRequireTrapsCount);
    v("UnlockRequireSkinCount", UnlockRequireSkinCount);
}

// Falls back when the outline gives no sprite; the result is null only when both are missing, so
// callers must allow for that.
engine::Sprite* CollectionItemConfig::OutlineOrItemSprite() const {
    engine::Sprite* outline = spr_itemOutline.Get();
    return outline ? outline : spr_item.Get();
}

}  // namespace ropemaze
