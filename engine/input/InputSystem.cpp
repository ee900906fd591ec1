/*
 * Turns the pointer state of a frame into component callbacks. LatchFrame has to run first,
 * because the press and release queries read what it applied. A press is handled before a release,
 * so a tap that began and ended between two frames still reaches its object as down, then up.
 * pressed_ carries the hit object from the one step to the other.
 */
#include "engine/input/InputSystem.h"

#include <array>

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

namespace {

enum class PointerEvent { Down, Up };

void Notify(SceneObject& object, PointerEvent event) {
    // By index: a reaction may add components.
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& c = object.ComponentAt(i);
        if (!c.IsActiveAndEnabled()) continue;
        if (event == PointerEvent::Down)
            c.OnPointerDown();
        else
            c.OnPointerUp();
    }
}

}  // namespace

InputSystem::InputSystem() {
    Input::Reset();
}

InputSystem::~InputSystem() {
    Input::Reset();
}

void InputSystem::OnFrameBegin() {
    Input::LatchFrame();
    if (Input::PointerDown()) PressAt(Input::PressPosition());
    if (Input::PointerUp()) Release();
}

void InputSystem::PressAt(Vector2 screenPoint) {
    // Cleared before the early returns, so a press that hits nothing leaves no older object for
    // Release to notify.
    pressed_.Reset();
    Camera* cam = Camera::Main();
    auto* physics = Engine::Current().GetSystem<PhysicsSystem>();
    if (!cam || !physics) return;
    Vector3 world = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    std::array<Collider2D*, 32> hits;
    int n = physics->OverlapPoint(Vector2(world), hits);

    Vector3 camPos = cam->GetTransform().Position();
    Vector3 forward = cam->GetTransform().Forward();
    Collider2D* best = nullptr;
    float bestDepth = 0;
    for (int i = 0; i < n; ++i) {
        Collider2D* c = hits[static_cast<size_t>(i)];
        // Depth along the view direction, not straight-line distance: a camera at z -10 looking
        // along +z sees an object at z 2 at depth 12, whatever its x and y.
        float depth = Vector3::Dot(c->GetTransform().Position() - camPos, forward);
        if (depth < 0) continue;  // behind the camera
        if (!best || depth < bestDepth || (depth == bestDepth && c->Serial() > best->Serial())) {
            best = c;
            bestDepth = depth;
        }
    }
    if (!best) return;
    // Stored before the callbacks run, so PressedObject already gives this object inside
    // OnPointerDown.
    pressed_ = Ref<SceneObject>(&best->Owner());
    Notify(best->Owner(), PointerEvent::Down);
}

void InputSystem::Release() {
    SceneObject* object = pressed_.Get();
    pressed_.Reset();
    if (object) Notify(*object, PointerEvent::Up);
}

}  // namespace engine
