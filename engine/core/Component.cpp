/*
 * Turns changes to the enabled flag, creation and hierarchy activity into OnCreate, OnEnable and
 * OnDisable calls, then updates the dispatch lists. RunCreate and SetEnabled both end in
 * RefreshActive, which compares the wanted state with enabledCalled_ and does nothing when they
 * agree. Routines are started and stopped under this component's handle.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

Component::~Component() {
    if (!Engine::HasCurrent()) return;
    auto& d = Engine::Current().Dispatch();
    for (auto list : {ComponentDispatch::kUpdate, ComponentDispatch::kPhysicsStep,
                      ComponentDispatch::kAfterFrame, ComponentDispatch::kStart})
        d.Remove(*this, list);
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    RefreshActive();
}

void Component::RunCreate() {
    if (created_ || destroyedCalled_ || !object_->ActiveInHierarchy()) return;
    if (Engine::Current().LifecycleHeld()) return;
    // Set before the hook, so an activation from inside OnCreate cannot run it a second time.
    created_ = true;
    OnCreate();
    RefreshActive();
}

void Component::RefreshActive() {
    bool should = enabled_ && created_ && !destroyedCalled_ && object_->ActiveInHierarchy() &&
                  !Engine::Current().LifecycleHeld();
    if (should == enabledCalled_) return;
    // Recorded before the hook, so a SetEnabled call made inside it compares against the new
    // state.
    enabledCalled_ = should;
    if (should)
        OnEnable();
    else
        OnDisable();
    Engine::Current().Dispatch().Sync(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!object_->ActiveInHierarchy() || IsDestroying()) {
        Log::Warning("routine not started: \"" + object_->Name() + "\" is inactive or destroyed");
        return {};
    }
    return Engine::Current().Routines().Start(std::move(routine), Handle());
}

void Component::StopRoutine(const RoutineHandle& handle) {
    Engine::Current().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    Engine::Current().Routines().StopAllOwnedBy(Handle());
}

}  // namespace engine
