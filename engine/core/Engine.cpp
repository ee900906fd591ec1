/*
 * Runs the game one frame at a time and owns the order in which components, routines, systems and
 * scenes get their turn. Step advances the clocks first, then passes control through the
 * dispatcher, the scheduler and the systems, all of which read the same TimeState. Destruction is
 * deferred: QueueDestroy stores handles and FlushDestroyed later runs the hooks and removes the
 * objects. Engines nest through gCurrent, so they must be destroyed in the reverse order of their
 * creation.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/CoreTypes.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"

namespace engine {

namespace {
Engine* gCurrent = nullptr;
}

// previous_ takes the old gCurrent before the body overwrites it, which lets the destructor put it
// back.
Engine::Engine(EngineOptions options) : options_(std::move(options)), previous_(gCurrent) {
    gCurrent = this;
    RegisterCoreTypes();
    Resources::SetRoot(options_.resourceRoot);
    Resources::SetPersistentDataPath(options_.persistentDataPath);
    scenes_ = std::make_unique<SceneManager>(*this);
}

// Scenes unload while the systems still exist, so NotifyDestroyed can reach them. The scene
// manager outlives the systems, and gCurrent is restored last, so teardown code can still use
// Current().
Engine::~Engine() {
    mainThread_->Clear();
    scenes_->UnloadAll();
    destroyQueue_.clear();
    // Systems go in reverse order: later ones may lean on earlier ones.
    while (!systems_.empty()) systems_.pop_back();
    scenes_.reset();
    gCurrent = previous_;
}

Engine& Engine::Current() {
    assert(gCurrent && "no engine exists");
    return *gCurrent;
}

bool Engine::HasCurrent() {
    return gCurrent != nullptr;
}

void Engine::StepFrames(int frames, float seconds) {
    for (int i = 0; i < frames; ++i) Step(seconds);
}

void Engine::Step(float seconds) {
    inFrame_ = true;
    TimeState& t = time_;
    t.unscaledDeltaTime = seconds;
    // The cap comes before the scale, so a long stall moves game time by at most kMaxFrameDelta *
    // timeScale, while the unscaled clocks take the full duration.
    t.deltaTime = std::min(seconds, TimeState::kMaxFrameDelta) * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += seconds;
    t.realtimeSinceStartup += seconds;
    ++t.frameCount;

    for (auto& s : systems_) s->OnFrameBegin();
    mainThread_->RunPending();
    dispatch_.RunStart();

    t.fixedAccumulator += t.deltaTime;
    // A hair of slack: steps of 0.02 summed in floats must not lose a step to rounding.
    while (t.fixedAccumulator + 1e-7 >= TimeState::kFixedDeltaTime) {
        t.fixedAccumulator -= TimeState::kFixedDeltaTime;
        t.inPhysicsStep = true;
        dispatch_.RunPhysicsStep();
        for (auto& s : systems_) s->OnPhysicsWorldStep(TimeState::kFixedDeltaTime);
        t.inPhysicsStep = false;
    }
    // The slack can leave a tiny negative rest: 0.01999999 passes the test, and subtracting 0.02
    // leaves -0.00000001, which becomes 0 here.
    if (t.fixedAccumulator < 0) t.fixedAccumulator = 0;

    // Gives components that appeared during the physics steps their start before their first
    // OnUpdate.
    dispatch_.RunStart();
    dispatch_.RunUpdate();
    routines_.ResumeReady();
    for (auto& s : systems_) s->OnTweenUpdate();
    dispatch_.RunAfterFrame();
    FlushDestroyed();
    scenes_->AdvanceLoads();
    // A second flush removes what scene loading queued, so OnFrameEnd and OnRender do not meet it.
    FlushDestroyed();
    for (auto& s : systems_) s->OnFrameEnd();
    for (auto& s : systems_) s->OnRender();
    inFrame_ = false;
}

// Keeps a handle, not a pointer, because the object may be gone by the time the queue is flushed.
void Engine::QueueDestroy(SceneObject& object) {
    destroyQueue_.push_back(object.Handle());
}
void Engine::QueueDestroy(Component& component) {
    destroyQueue_.push_back(component.Handle());
}

void Engine::FlushDestroyed() {
    // OnDestroy hooks may destroy more; keep going until the queue stays empty.
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        Object* o = Object::Resolve(destroyQueue_[i]);
        if (!o) continue;  // went with a parent or its scene
        if (auto* obj = dynamic_cast<SceneObject*>(o)) {
            obj->FinishDestroy();
            auto owned = obj->Detach();
        } else if (auto* c = dynamic_cast<Component*>(o)) {
            SceneObject& owner = c->Owner();
            routines_.StopAllOwnedBy(c->Handle());
            if (c->enabledCalled_) {
                // Cleared before the hook runs, so code reached from OnDisable already sees the
                // component as disabled.
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            if (c->created_ && !c->destroyedCalled_) {
                c->destroyedCalled_ = true;
                c->OnDestroy();
            }
            // Also marks components that were never created and so skipped OnDestroy; Sync then
            // sees the final flags.
            c->destroyedCalled_ = true;
            dispatch_.Sync(*c);
            auto& list = owner.components_;
            // Removes the owner's pointer to the component, so c must not be used after this.
            std::erase_if(list, [c](const auto& p) { return p.get() == c; });
        }
    }
    destroyQueue_.clear();
}

void Engine::NotifyDestroyed(SceneObject& object) {
    for (auto& s : systems_) s->OnObjectDestroyed(object);
}

}  // namespace engine
