#pragma once
// Reads input at the start of every frame: applies the queued pointer events (Input), then
// tells objects about presses on their colliders.
//
// A press is tested against the colliders (triggers too) under the press point, seen
// through the main camera; the hit nearest the camera wins (on a tie, the newer collider).
// Its object's active components get OnPointerDown. The release that ends that press,
// wherever it happens, sends OnPointerUp to the same object. The UI does not block these:
// callers that care ask Input::IsPointerOverUi themselves.

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector.h"

namespace engine {

class InputSystem final : public EngineSystem {
public:
    InputSystem();
    ~InputSystem() override;

    void OnFrameBegin() override;

    // The object whose collider the current press began on, or null.
    SceneObject* PressedObject() const { return pressed_.Get(); }

private:
    void PressAt(Vector2 screenPoint);
    void Release();

    Ref<SceneObject> pressed_;
};

}  // namespace engine
