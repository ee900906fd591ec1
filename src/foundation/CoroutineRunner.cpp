/*
 * Finds or lazily creates one kept runner object and starts routines on it; the cached reference
 * is weak, so a destroyed runner is searched for again on the next call.
 */
#include "src/foundation/CoroutineRunner.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

namespace ropemaze {

CoroutineRunner* CoroutineRunner::Instance() {
    if (instance) return instance.Get();
    auto& scenes = engine::Engine::Current().Scenes();
    // A live runner is adopted first, so no second one is made.
    instance = scenes.FindActive<CoroutineRunner>();
    if (!instance) {
        auto& object = engine::SceneObject::Create("===COROUTINE RUNNER===");
        instance = &object.AddComponent<CoroutineRunner>();
        scenes.KeepAcrossScenes(object);
    }
    return instance.Get();
}

engine::RoutineHandle CoroutineRunner::Run(engine::Routine routine) {
    return Instance()->StartRoutine(std::move(routine));
}

}  // namespace ropemaze
