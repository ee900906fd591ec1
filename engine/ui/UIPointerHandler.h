#pragma once
// What a UI element learns from the pointer. A press goes to the handler nearest above the
// topmost element under the finger (the element itself first); that handler then receives the
// drags and the release of the same press, and a click when the release is over it as well.

#include "engine/core/Vector.h"

namespace engine {

struct UIPointerEvent {
    Vector2 position;       // screen pixels, origin lower-left
    Vector2 pressPosition;  // where the press began
    Vector2 delta;          // movement since the previous event of the press
};

class UIPointerHandler {
public:
    virtual ~UIPointerHandler() = default;
    virtual void OnUIPointerDown(const UIPointerEvent& /*e*/) {}
    virtual void OnUIDrag(const UIPointerEvent& /*e*/) {}
    virtual void OnUIPointerUp(const UIPointerEvent& /*e*/) {}
    virtual void OnUIPointerClick(const UIPointerEvent& /*e*/) {}
};

}  // namespace engine
