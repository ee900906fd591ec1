#pragma once
// The engine: scenes, the frame loop and the systems plugged into it. One engine is current
// at a time (tests make one per case); the static accessors of Time, scenes and systems go
// through it.
//
// One frame, in order:
//   systems' frame start (input) → work posted to the main thread → start pass → physics steps,
//   each: OnPhysicsStep of every component, then the systems' world step (physics, triggers) →
//   start pass → OnUpdate → resumed routines → systems' tween update → OnAfterFrame → objects
//   destroyed during the frame are removed → scene loading advances → systems' render.

#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/ComponentDispatch.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

class SceneManager;

// A part of the platform layer that takes part in the frame (physics, input, tweens,
// rendering, audio). Systems run in the order they were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnFrameBegin() {}
    virtual void OnPhysicsWorldStep(float /*dt*/) {}
    virtual void OnTweenUpdate() {}
    virtual void OnFrameEnd() {}  // after destroyed objects are gone, before rendering
    virtual void OnRender() {}
    // An object leaves the world (destroyed directly or with its scene).
    virtual void OnObjectDestroyed(SceneObject& /*object*/) {}
};

struct EngineOptions {
    std::filesystem::path resourceRoot;        // empty: the one ResourceLocator finds
    std::filesystem::path persistentDataPath;  // empty: $XDG_DATA_HOME/ropemaze
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // Runs one frame that lasted `seconds` of real time (the headless clock is exactly this).
    void Step(float seconds);
    void StepFrames(int frames, float seconds = 1.0f / 60.0f);

    TimeState& Clock() { return time_; }
    RoutineScheduler& Routines() { return routines_; }
    ComponentDispatch& Dispatch() { return dispatch_; }
    SceneManager& Scenes() { return *scenes_; }
    // Where other threads post work for this engine's main thread; hold it weakly there.
    const std::shared_ptr<MainThreadQueue>& MainThread() const { return mainThread_; }
    const EngineOptions& Options() const { return options_; }

    template <class T, class... Args>
    T& AddSystem(Args&&... args);
    template <class T>
    T* GetSystem() const;

    // Destruction queue; objects go at the end of the frame (or at once between frames).
    void QueueDestroy(SceneObject& object);
    void QueueDestroy(Component& component);
    void FlushDestroyed();
    void NotifyDestroyed(SceneObject& object);
    bool InFrame() const { return inFrame_; }

    // While held, components of new objects do not run creation or enable: content builders
    // hold it until every field of a copy is set, then call SceneObject::ActivateTree.
    bool LifecycleHeld() const { return lifecycleHold_ > 0; }
    class LifecycleHold {
    public:
        explicit LifecycleHold(Engine& e) : e_(e) { ++e_.lifecycleHold_; }
        ~LifecycleHold() { --e_.lifecycleHold_; }
        LifecycleHold(const LifecycleHold&) = delete;
        LifecycleHold& operator=(const LifecycleHold&) = delete;

    private:
        Engine& e_;
    };

private:
    EngineOptions options_;
    TimeState time_;
    ComponentDispatch dispatch_;
    RoutineScheduler routines_{time_};
    std::shared_ptr<MainThreadQueue> mainThread_ = std::make_shared<MainThreadQueue>();
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<std::type_index> systemTypes_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<ObjectHandle> destroyQueue_;
    bool inFrame_ = false;
    int lifecycleHold_ = 0;
    Engine* previous_ = nullptr;
};

template <class T, class... Args>
T& Engine::AddSystem(Args&&... args) {
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *system;
    systems_.push_back(std::move(system));
    systemTypes_.emplace_back(typeid(T));
    return ref;
}

template <class T>
T* Engine::GetSystem() const {
    for (size_t i = 0; i < systems_.size(); ++i)
        if (systemTypes_[i] == typeid(T)) return static_cast<T*>(systems_[i].get());
    return nullptr;
}

}  // namespace engine
