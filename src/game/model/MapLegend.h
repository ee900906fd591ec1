#pragma once
// A marker in a level layout: where an item to find, a trap or a coin goes.

#include <cstdint>

#include "engine/core/Component.h"
#include "src/game/model/GameEnums.h"

namespace engine {
class SceneObject;
}

namespace ropemaze {

class MapLegend : public engine::Component {
    ENGINE_TYPE(MapLegend)
public:
    int32_t CoinValue = 0;  // coins awarded by the coin placed here
    int32_t ItemId = 0;     // trap markers: number of the trap template

    // --- written by the level baker, read by nothing -------------------------------------
    // The layout keeps its items, traps and coins in three lists, so the game never asks a
    // marker what it marks.
    MapObjectType ObjectType = MapObjectType::PickupItem;

    void Fields(engine::FieldVisitor& v) override {
        Component::Fields(v);
        v("ObjectType", ObjectType);
        v("CoinValue", CoinValue);
        v("ItemId", ItemId);
    }

    // Puts `go` on this marker: moved to its world position and parented to it, keeping
    // the world position.
    void SetGameObject(engine::SceneObject& go);
};

// Marks where the maze generator's start is; carries no data.
class MapLegendStartPos : public engine::Component {
    ENGINE_TYPE(MapLegendStartPos)
};

}  // namespace ropemaze
