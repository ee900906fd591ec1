#pragma once
// Base of the game's components that have one live instance reached through Instance():
//
//     class GameManager : public Singleton<GameManager> { ENGINE_TYPE(GameManager) ... };
//
// Each derived class T gets its own slot. The slot is filled by the first instance's creation
// step, or lazily by Instance() when nothing registered itself yet (an object created
// inactive, or one whose registered instance was destroyed). Later instances stay alive but
// unregistered, unless the class keeps its first instance with KeepFirstAcrossScenes.
//
// Derived classes that extend OnCreate or OnDestroy call the base step inside their own.

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"

namespace ropemaze {

template <class T>
class Singleton : public engine::Component {
public:
    // The registered instance; when there is none, the first active and enabled T in any
    // loaded scene, else the first T under the active scene's roots, inactive ones included.
    // Null when no T exists.
    static T* Instance() {
        if (!instance) instance = FindActiveInLoadedScenes();
        if (!instance) instance = FindObjectOfTypeInScene();
        return instance.Get();
    }

    // A live instance is registered (does not search).
    static bool HasInstance() { return static_cast<bool>(instance); }

    // Unregisters this component if it is the registered instance.
    void Destroy() {
        if (instance.Get() == this) instance.Reset();
    }

    void OnCreate() override {
        if (!instance) instance = static_cast<T*>(this);
    }

    void OnDestroy() override { Destroy(); }

protected:
    // For a manager that every scene carries, so that any scene can be started on its own:
    // called from OnCreate in place of the base step, it registers the first instance and
    // keeps its object across scene loads, and destroys the whole object of a later copy.
    // Returns whether this instance is the one kept.
    bool KeepFirstAcrossScenes() {
        if (HasInstance() && Instance() != this) {
            Owner().Destroy();
            return false;
        }
        Singleton::OnCreate();
        engine::Engine::Current().Scenes().KeepAcrossScenes(Owner());
        return true;
    }

private:
    static T* FindActiveInLoadedScenes() {
        if (!engine::Engine::HasCurrent()) return nullptr;
        return engine::Engine::Current().Scenes().FindActive<T>();
    }

    static T* FindObjectOfTypeInScene() {
        if (!engine::Engine::HasCurrent()) return nullptr;
        return engine::Engine::Current().Scenes().ActiveScene().template FindFirst<T>();
    }

    // A weak reference: an instance the engine has destroyed reads as empty, so the next
    // Instance() searches again.
    static inline engine::Ref<T> instance;
};

}  // namespace ropemaze
