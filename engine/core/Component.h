#pragma once
// A component is a behaviour or piece of data attached to a scene object.
//
// Lifecycle (the rules the game relies on; tests/engine/core/LifecycleTest.cpp shows each):
//  - OnCreate runs once, when the component exists on an object that is active in the
//    hierarchy: at once for an active object, at its first activation otherwise. It runs
//    whether or not the component is enabled. Copies made from a template run it only after
//    every field of the whole copy is set.
//  - OnEnable / OnDisable run whenever "enabled and active in hierarchy" switches, OnEnable
//    right after OnCreate the first time.
//  - OnStart runs once, before the component's first OnPhysicsStep or OnUpdate, at the next
//    start pass (start of a frame, and again just before the OnUpdate pass).
//  - OnUpdate, OnPhysicsStep and OnAfterFrame run only for started, enabled components on
//    active objects; a component added during a pass joins from the next pass.
//  - Destroy takes effect at the end of the frame: OnDisable (if enabled), then OnDestroy
//    (if OnCreate ran); weak references read as absent from then on.
//  - Timed routines of a component stop when it is destroyed or its object goes inactive.

#include <cstdint>
#include <string_view>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

namespace engine {

class SceneObject;
class Transform;
class Collider2D;
class Routine;
class RoutineHandle;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    virtual std::string_view TypeName() const = 0;
    // Content fields. Overrides call the base first so "enabled" is declared once.
    virtual void Fields(FieldVisitor& v) { v("enabled", enabled_); }

    SceneObject& Owner() const { return *object_; }
    Transform& GetTransform() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, created, and on an object active in the hierarchy.
    bool IsActiveAndEnabled() const { return enabledCalled_; }

    // Starts a timed routine owned by this component (runs at once up to its first wait).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Lifecycle hooks; see the rules above.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnPhysicsStep() {}
    virtual void OnAfterFrame() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics trigger notifications, delivered to every component of both objects.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    // Pointer notifications on the object's colliders: a press over one, and the release
    // that ends a press begun on one.
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}

private:
    friend class SceneObject;
    friend class ComponentDispatch;
    friend class Engine;
    friend class TypeRegistry;

    // Which per-frame hooks the concrete type overrides; set by SceneObject::AddComponent.
    enum Hook : uint8_t { kUpdate = 1, kPhysicsStep = 2, kAfterFrame = 4 };

    void RunCreate();
    void RefreshActive();  // re-evaluates "active and enabled" after a change

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool destroyedCalled_ = false;
    uint8_t hooks_ = 0;
    // Positions in the engine's dispatch lists (-1 when not listed).
    int32_t updateSlot_ = -1, physicsSlot_ = -1, afterFrameSlot_ = -1, startSlot_ = -1;
};

template <class T>
constexpr uint8_t HooksOf() {
    uint8_t h = 0;
    if constexpr (!std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>) h |= 1;
    if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>) h |= 2;
    if constexpr (!std::is_same_v<decltype(&T::OnAfterFrame), void (Component::*)()>) h |= 4;
    return h;
}

}  // namespace engine
