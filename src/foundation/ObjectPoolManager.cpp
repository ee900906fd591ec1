/*
 * Hands out and takes back reusable copies through static calls that look up the registered
 * manager, then the pool of the given template. The Spawn overloads wrap their template in a
 * PrefabKey and meet in SpawnKey, which makes a missing pool through NewKey before taking from it.
 * Unspawn cancels a recorded delayed give-back, then offers the copy to the pools in turn; a copy
 * that none of them has out is destroyed. Delayed give-backs are routines ending in that same
 * Unspawn, and those started from a scene object are recorded in unspawningQueue, which all
 * managers share.
 */
#include "src/foundation/ObjectPoolManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "src/foundation/CoroutineRunner.h"

namespace ropemaze {

namespace {

// Packs a handle into one map key with the index in the high 32 bits: index 3 with generation 2
// gives 3 * 4294967296 + 2 = 12884901890. The cast widens the index before the shift.
uint64_t KeyOf(const engine::Object& o) {
    const engine::ObjectHandle h = o.Handle();
    return uint64_t(h.index) << 32 | h.generation;
}

// The weak reference is held by value across the wait; if something else destroys the copy
// meanwhile, it reads as null, which Unspawn ignores.
engine::Routine GiveBackAfter(engine::Ref<engine::SceneObject> copy, float seconds) {
    co_await engine::WaitForSeconds{seconds};
    ObjectPoolManager::Unspawn(copy.Get());
}

}  // namespace

void ObjectPoolManager::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("DontDestroy", DontDestroy);
    v("showUninitiatedPoolWarning", showUninitiatedPoolWarning);
    v("poolList", poolList);
}

void ObjectPoolManager::OnCreate() {
    if (DontDestroy) engine::Engine::Current().Scenes().KeepAcrossScenes(Owner());
    Singleton::OnCreate();
    // Authored pools pay for their copies now: take cap copies, then give them all back.
    for (auto& pool : poolList) {
        if (!pool.HasTemplate()) {
            engine::Log::Error("ObjectPoolManager: a pool of " + Owner().Name() +
                               " has no template");
            continue;
        }
        // Nothing is given back until every copy is taken, so each Spawn finds none parked and
        // makes a new one: a cap of 3 leaves 3 parked. Giving back inside the first loop would
        // reuse a single copy.
        std::vector<engine::SceneObject*> taken;
        for (int i = 0; i < pool.cap; ++i)
            if (auto* copy = pool.Spawn(engine::Vector3::Zero(), engine::Quaternion::Identity()))
                taken.push_back(copy);
        for (auto* copy : taken) {
            copy->SetParent(nullptr);
            pool.Unspawn(*copy, Owner());
        }
    }
}

// Compares templates by identity, not by name or content, and the first match in list order wins.
// The asset decides when the key has one.
int ObjectPoolManager::PoolOf(PrefabKey key) const {
    for (size_t i = 0; i < poolList.size(); ++i)
        if (key.asset ? poolList[i].IsFor(key.asset) : poolList[i].IsFor(key.object))
            return static_cast<int>(i);
    return -1;
}

int ObjectPoolManager::GetPoolID(const engine::Template* prefab) const {
    return PoolOf({prefab, nullptr});
}
int ObjectPoolManager::GetPoolID(const engine::SceneObject* prefab) const {
    return PoolOf({nullptr, const_cast<engine::SceneObject*>(prefab)});
}

// Sets just one of the pool's two template members, the one IsFor will compare later. The returned
// reference is good only until poolList grows again.
Pool& ObjectPoolManager::AddPool(PrefabKey key) {
    Pool pool;
    if (key.asset)
        pool.prefab = engine::AssetRef<engine::Template>(const_cast<engine::Template*>(key.asset));
    else
        pool.prefabObject = key.object;
    poolList.push_back(std::move(pool));
    return poolList.back();
}

engine::SceneObject* ObjectPoolManager::SpawnKey(PrefabKey key, engine::Vector3 position,
                                                 engine::Quaternion rotation,
                                                 float activeDuration) {
    if (key.Absent()) {
        engine::Log::Error("ObjectPoolManager: cannot spawn a missing template");
        return nullptr;
    }
    ObjectPoolManager* manager = Instance();
    if (!manager) {
        engine::Log::Error("ObjectPoolManager: no pool manager in the loaded scenes");
        return nullptr;
    }
    int id = manager->PoolOf(key);
    if (id < 0) {
        if (manager->showUninitiatedPoolWarning) {
            const std::string& name = key.asset ? key.asset->Root().Name() : key.object->Name();
            engine::Log::Warning("ObjectPoolManager: trying to spawn uninitiated object (" + name +
                                 "), creating new pool");
        }
        // The new pool starts with one parked copy, which the Spawn below takes at once. NewKey
        // returns nothing, hence the second lookup.
        NewKey(key, 1);
        id = manager->PoolOf(key);
    }
    engine::SceneObject* copy =
        manager->poolList[static_cast<size_t>(id)].Spawn(position, rotation);
    if (copy && activeDuration > 0) manager->StartRoutine(GiveBackAfter(copy, activeDuration));
    return copy;
}

engine::SceneObject* ObjectPoolManager::Spawn(const engine::Template* prefab,
                                              float activeDuration) {
    return SpawnKey({prefab, nullptr}, engine::Vector3::Zero(), engine::Quaternion::Identity(),
                    activeDuration);
}
engine::SceneObject* ObjectPoolManager::Spawn(const engine::Template* prefab,
                                              engine::Vector3 position, engine::Quaternion rotation,
                                              float activeDuration) {
    return SpawnKey({prefab, nullptr}, position, rotation, activeDuration);
}
engine::SceneObject* ObjectPoolManager::Spawn(engine::SceneObject* prefab, float activeDuration) {
    return SpawnKey({nullptr, prefab}, engine::Vector3::Zero(), engine::Quaternion::Identity(),
                    activeDuration);
}
engine::SceneObject* ObjectPoolManager::Spawn(engine::SceneObject* prefab, engine::Vector3 position,
                                              engine::Quaternion rotation, float activeDuration) {
    return SpawnKey({nullptr, prefab}, position, rotation, activeDuration);
}

// Only a pool's active list is matched, so a copy should be given back once: a parked copy given
// back again matches no pool and is destroyed.
void ObjectPoolManager::UnspawnHere(engine::SceneObject& copy) {
    for (auto& pool : poolList)
        if (pool.Unspawn(copy, Owner())) return;
    copy.Destroy();
}

void ObjectPoolManager::Unspawn(engine::SceneObject* copy) {
    if (!copy) return;
    copy->SetParent(nullptr);
    // A waiting give-back must be cancelled before the copy is parked, or it could later pull the
    // copy away from whoever takes it next. A delayed give-back that has run its time also passes
    // here and so removes its own entry.
    if (auto it = unspawningQueue.find(KeyOf(*copy)); it != unspawningQueue.end()) {
        const engine::RoutineHandle pending = it->second;
        unspawningQueue.erase(it);
        if (engine::Engine::HasCurrent()) engine::Engine::Current().Routines().Stop(pending);
    }
    if (ObjectPoolManager* manager = Instance())
        manager->UnspawnHere(*copy);
    else
        copy->Destroy();  // no pool can have handed it out
}

void ObjectPoolManager::Unspawn(engine::Component* copy) {
    Unspawn(copy ? &copy->Owner() : nullptr);
}

engine::RoutineHandle ObjectPoolManager::StartDelayed(engine::SceneObject& copy, float delay) {
    // Without a manager the delay still holds; the give-back then destroys the copy.
    if (ObjectPoolManager* manager = Instance())
        return manager->StartRoutine(GiveBackAfter(&copy, delay));
    return CoroutineRunner::Run(GiveBackAfter(&copy, delay));
}

void ObjectPoolManager::Unspawn(engine::SceneObject* copy, float delay) {
    if (!copy) return;
    // The key is computed before the routine starts, because a give-back that completes
    // immediately may destroy the copy.
    const uint64_t key = KeyOf(*copy);
    engine::RoutineHandle handle = StartDelayed(*copy, delay);
    // Recorded only while the routine is still waiting (a delay of 0 may already be done).
    if (engine::Engine::Current().Routines().IsRunning(handle)) unspawningQueue[key] = handle;
}

void ObjectPoolManager::Unspawn(engine::Component* copy, float delay) {
    if (copy) StartDelayed(copy->Owner(), delay);
}

void ObjectPoolManager::NewKey(PrefabKey key, int count) {
    ObjectPoolManager* manager = Instance();
    if (key.Absent() || !manager) {
        engine::Log::Error(
            "ObjectPoolManager: cannot make a pool without a template and a manager");
        return;
    }
    const int id = manager->PoolOf(key);
    Pool& pool = id >= 0 ? manager->poolList[static_cast<size_t>(id)] : manager->AddPool(key);
    // Tops the pool up rather than adding count copies: with 2 alive and a count of 5 it makes 3.
    // A count above the cap adds none, yet the pool itself still exists afterwards.
    pool.MatchObjectCount(count, manager->Owner());
}

void ObjectPoolManager::New(const engine::Template* prefab, int count) {
    NewKey({prefab, nullptr}, count);
}
void ObjectPoolManager::New(engine::SceneObject* prefab, int count) {
    NewKey({nullptr, prefab}, count);
}

}  // namespace ropemaze
