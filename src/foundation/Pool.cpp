/*
 * Moves the copies of one template between a parked list and a taken list, making new ones when
 * none is parked. Both lists hold weak references, so they are purged of destroyed copies before
 * being counted or handed out from.
 */
#include "src/foundation/Pool.h"

#include <algorithm>

#include "engine/core/Instantiate.h"

namespace ropemaze {

engine::SceneObject* Pool::MakeCopy(engine::Transform* parent) {
    if (const engine::Template* t = prefab.Get()) return engine::Instantiate(*t, parent);
    if (engine::SceneObject* o = prefabObject.Get()) return engine::Instantiate(*o, parent);
    return nullptr;
}

void Pool::DropDestroyed() {
    auto gone = [](const engine::Ref<engine::SceneObject>& r) { return !r; };
    std::erase_if(inactiveList, gone);
    std::erase_if(activeList, gone);
}

engine::SceneObject* Pool::Spawn(engine::Vector3 position, engine::Quaternion rotation) {
    // Purging first guarantees that the front entry used below refers to a live copy.
    DropDestroyed();
    engine::SceneObject* copy = nullptr;
    if (inactiveList.empty()) {
        if (const engine::Template* t = prefab.Get()) {
            copy = engine::Instantiate(*t, position, rotation);
        } else if (engine::SceneObject* o = prefabObject.Get()) {
            copy = engine::Instantiate(*o);
            copy->GetTransform().SetPosition(position);
            copy->GetTransform().SetRotation(rotation);
        }
        if (!copy) return nullptr;
        // A template kept inactive in a scene gives inactive copies; a taken copy is active.
        copy->SetActive(true);
    } else {
        // The copy parked longest goes out first: with A then B parked, A is taken, and once given
        // back it waits behind B.
        copy = inactiveList.front().Get();
        inactiveList.erase(inactiveList.begin());
        copy->SetParent(nullptr);
        copy->GetTransform().SetPosition(position);
        copy->GetTransform().SetRotation(rotation);
        copy->SetActive(true);
    }
    activeList.emplace_back(copy);
    return copy;
}

bool Pool::Unspawn(engine::SceneObject& copy, engine::SceneObject& parking) {
    auto it =
        std::find_if(activeList.begin(), activeList.end(),
                     [&](const engine::Ref<engine::SceneObject>& r) { return r.Get() == &copy; });
    if (it == activeList.end()) return false;
    copy.SetActive(false);
    copy.SetParent(&parking);
    activeList.erase(it);
    inactiveList.emplace_back(&copy);
    return true;
}

// Taken copies count too: with 2 taken and 1 parked, a count of 5 makes 2 more. The purge inside
// Count keeps destroyed copies out of that sum.
void Pool::MatchObjectCount(int count, engine::SceneObject& parking) {
    DropDestroyed();
    if (count > cap) return;
    for (int have = Count(); have < count; ++have) {
        engine::SceneObject* copy = MakeCopy(&parking.GetTransform());
        // Without a live template no copy can be made, so filling stops early.
        if (!copy) return;
        copy->SetActive(false);
        inactiveList.emplace_back(copy);
    }
}

int Pool::Count() {
    DropDestroyed();
    return static_cast<int>(inactiveList.size() + activeList.size());
}

}  // namespace ropemaze
