#pragma once
// A finger-sized press target for the hand, on a child of the hand placed a little nearer
// the camera than the hand itself. Presses go to the nearest collider under the finger, and
// on a tie to the newest one; coins and items are made after the hand, so a hand resting on
// a coin would otherwise lose the press to the coin. This area wins and hands the press and
// its release to the hand.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace ropemaze {

class HandDrag;

class HandPressArea : public engine::Component {
    ENGINE_TYPE(HandPressArea)
public:
    engine::Ref<HandDrag> hand;

    void Fields(engine::FieldVisitor& v) override;
    void OnPointerDown() override;
    void OnPointerUp() override;
};

}  // namespace ropemaze
