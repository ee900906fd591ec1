#pragma once
// Reusable copies of templates, one Pool per template. A copy taken with Spawn is active and
// unparented; a copy given back with Unspawn is deactivated and parked under the manager
// until it is taken again, so short-lived objects (sound players, flying coins) are not made
// and destroyed every time. The static operations go through the registered manager.
//
// A template is a template asset, a live scene object used as one, or a component (its
// object is the template and the copy's matching component is returned).

#include <concepts>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "src/foundation/Pool.h"
#include "src/foundation/Singleton.h"

namespace ropemaze {

class ObjectPoolManager : public Singleton<ObjectPoolManager> {
    ENGINE_TYPE(ObjectPoolManager)

public:
    bool DontDestroy = false;                 // keep the manager across scene changes
    bool showUninitiatedPoolWarning = false;  // warn when a template without a pool is taken
    std::vector<Pool> poolList;               // in creation order; authored ones first

    void Fields(engine::FieldVisitor& v) override;
    void OnCreate() override;

    // Takes a copy at the world origin, or at a position and rotation. With activeDuration > 0
    // the copy is given back after that many seconds of scaled time. Null, with an error
    // line, for an absent template or when no manager exists.
    static engine::SceneObject* Spawn(const engine::Template* prefab, float activeDuration = 0);
    static engine::SceneObject* Spawn(const engine::Template* prefab, engine::Vector3 position,
                                      engine::Quaternion rotation, float activeDuration = 0);
    static engine::SceneObject* Spawn(engine::SceneObject* prefab, float activeDuration = 0);
    static engine::SceneObject* Spawn(engine::SceneObject* prefab, engine::Vector3 position,
                                      engine::Quaternion rotation, float activeDuration = 0);
    template <std::derived_from<engine::Component> T>
    static T* Spawn(T* prefab, float activeDuration = 0) {
        return Spawn(prefab, engine::Vector3::Zero(), engine::Quaternion::Identity(),
                     activeDuration);
    }
    template <std::derived_from<engine::Component> T>
    static T* Spawn(T* prefab, engine::Vector3 position, engine::Quaternion rotation,
                    float activeDuration = 0) {
        engine::SceneObject* copy =
            Spawn(prefab ? &prefab->Owner() : nullptr, position, rotation, activeDuration);
        return copy ? copy->GetComponent<T>() : nullptr;
    }

    // Gives a copy back at once: parked in the pool that handed it out, destroyed when no
    // pool did. Cancels a delayed give-back of the same object. Null is ignored.
    static void Unspawn(engine::SceneObject* copy);
    static void Unspawn(engine::Component* copy);
    // Gives a copy back after `delay` seconds of scaled time. Only the scene-object form can
    // be cancelled by an earlier Unspawn.
    static void Unspawn(engine::SceneObject* copy, float delay);
    static void Unspawn(engine::Component* copy, float delay);

    // Makes sure the template has a pool holding at least `count` copies (when count <= cap).
    static void New(const engine::Template* prefab, int count);
    static void New(engine::SceneObject* prefab, int count);

    // Index of the template's pool in poolList, or -1.
    int GetPoolID(const engine::Template* prefab) const;
    int GetPoolID(const engine::SceneObject* prefab) const;

    // Delayed give-backs that an earlier Unspawn may cancel, shared by every manager.
    static const std::map<uint64_t, engine::RoutineHandle>& UnspawningQueue() {
        return unspawningQueue;
    }

private:
    struct PrefabKey {
        const engine::Template* asset = nullptr;
        engine::SceneObject* object = nullptr;
        bool Absent() const { return !asset && !object; }
    };

    static engine::SceneObject* SpawnKey(PrefabKey key, engine::Vector3 position,
                                         engine::Quaternion rotation, float activeDuration);
    static void NewKey(PrefabKey key, int count);
    int PoolOf(PrefabKey key) const;
    void UnspawnHere(engine::SceneObject& copy);
    Pool& AddPool(PrefabKey key);
    static engine::RoutineHandle StartDelayed(engine::SceneObject& copy, float delay);

    static inline std::map<uint64_t, engine::RoutineHandle> unspawningQueue;
};

}  // namespace ropemaze
