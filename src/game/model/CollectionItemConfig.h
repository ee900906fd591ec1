#pragma once
// One collectible skin as the designers set it up: its kind and id, when progress reaches
// it, whether a new player starts with it, and the pictures and figures the screens and
// levels show for it.

#include <cstdint>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/AssetRef.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "src/game/model/GameEnums.h"

namespace ropemaze {

class CollectionItemConfig : public engine::Asset {
    ENGINE_ASSET(CollectionItemConfig)
public:
    int32_t ItemId = 0;  // unique within ItemType
    CollectionItemType ItemType = CollectionItemType::None;
    engine::AssetRef<engine::Sprite> spr_item;
    engine::AssetRef<engine::Sprite> spr_itemOutline;  // empty: screens use spr_item
    // Level index (0-based) from which progress reaches the item; the sort key of every list.
    int32_t UnlockAtLevel = 0;
    engine::AssetRef<engine::Template> prefabDropItem;    // character items: the item to find
    engine::AssetRef<engine::Template> prefabMazeRunner;  // the in-level figure
    engine::AssetRef<engine::Template> prefabDogMouth;    // dogs: the head the hand carries
    engine::AssetRef<engine::Texture> tex_DogTile;        // dogs: body tiled along the rope
    float dogTileWidth = 20;     // dogs: width of the rope drawn with tex_DogTile
    bool IsDefaultItem = false;  // a new player starts with it equipped
    // Level index whose end offers the item in the unlock popup (shown as this + 1).
    int32_t UnlockRequireLevelIndex = 0;
    // The figure the home screen and the end-of-level popup show for the item.
    engine::AssetRef<engine::Template> prefabUI;

    // --- read from content, used by nothing ----------------------------------------------
    // Carried by the asset's format and kept so that it loads; no operation reads them.
    std::string ItemName;
    bool Unlockable = false;
    int32_t UnlockRequireAdsCount = 0;
    int32_t UnlockRequireTrapsCount = 0;
    int32_t UnlockRequireSkinCount = 0;

    void Fields(engine::FieldVisitor& v) override;

    // spr_itemOutline, or spr_item where the outline is empty.
    engine::Sprite* OutlineOrItemSprite() const;
};

}  // namespace ropemaze
