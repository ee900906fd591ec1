#pragma once
// Turns a press of the pointer on its object's collider into an event with listeners (the
// tutorial overlay listens to learn that the player pressed the hand).

#include "engine/core/Component.h"
#include "src/foundation/Event.h"

namespace ropemaze {

class OnMouseEventEmitter : public engine::Component {
    ENGINE_TYPE(OnMouseEventEmitter)
public:
    Event<> OnMouseDownEvent;

    void OnPointerDown() override;
};

}  // namespace ropemaze
