#pragma once
// A coin placed in a level. In a find-item level only the hand that carries an item collects
// it (the dog picks coins up on its way back); in a maze-runner level every touch of the
// runner does. A coin is collected at most once.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/rope/IHander.h"

namespace engine {
class Collider2D;
}

namespace ropemaze {

class ObjectCoin : public engine::Component, public IHander {
    ENGINE_TYPE(ObjectCoin)
public:
    int32_t CoinReward = 0;  // set at load from the marker's CoinValue
    bool triggered = false;  // collected

    // --- read from content, used by nothing ----------------------------------------------
    // Kept so that the coin template loads; the hand finds coins by their cell, not by this.
    engine::Ref<engine::Collider2D> boxColTrigger;

    void Fields(engine::FieldVisitor& v) override;

    void OntriggerHand(HandDrag* hand) override;
    bool Grabbable() const override { return true; }
};

}  // namespace ropemaze
