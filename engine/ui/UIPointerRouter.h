#pragma once
// Turns the primary pointer's presses, moves and releases into UI events: a press goes to the
// pointer handler of the topmost element under it (see UIPointerHandler), which keeps the
// press until its release; the release clicks it when the pointer is still over it.

#include "engine/core/Object.h"
#include "engine/core/Vector.h"

namespace engine {

class Component;

class UIPointerRouter {
public:
    void Press(Vector2 screen);
    void Move(Vector2 screen);
    void Release(Vector2 screen);
    // Ends a press without a release event or a click (the pointer was lost).
    void Cancel();

    // The handler holding the current press, or null.
    Component* PressTarget() const { return target_.Get(); }
    bool IsPressing() const { return pressing_; }

private:
    Ref<Component> target_;
    bool pressing_ = false;
    Vector2 pressPosition_;
    Vector2 lastPosition_;
};

}  // namespace engine
