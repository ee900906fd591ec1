#pragma once
// The reusable copies of one template: those waiting to be taken (inactive, parked under the
// pool manager) and those taken (active, unparented). The template is either a template
// asset from the catalogue or a live scene object used as one (a sound player set up in the
// scene, say); exactly one of the two is set.

#include <cstdint>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Vector.h"

namespace ropemaze {

struct Pool {
    engine::AssetRef<engine::Template> prefab;
    engine::Ref<engine::SceneObject> prefabObject;
    // Copies by weak reference: a copy something else destroyed reads as absent and is
    // dropped from the lists instead of being handed out.
    std::vector<engine::Ref<engine::SceneObject>> inactiveList;
    std::vector<engine::Ref<engine::SceneObject>> activeList;
    int32_t cap = 1000;  // the most copies pre-filling creates

    void Fields(engine::FieldVisitor& v) {
        v("prefab", prefab);
        v("prefabObject", prefabObject);
        v("cap", cap);
    }

    bool IsFor(const engine::Template* t) const { return t && prefab.Get() == t; }
    bool IsFor(const engine::SceneObject* o) const { return o && prefabObject.Get() == o; }
    bool HasTemplate() const { return prefab || prefabObject; }

    // Takes a parked copy, or makes a new one when none is parked; active and unparented.
    engine::SceneObject* Spawn(engine::Vector3 position, engine::Quaternion rotation);
    // Parks `copy` under `parking` if this pool handed it out; false otherwise.
    bool Unspawn(engine::SceneObject& copy, engine::SceneObject& parking);
    // Makes inactive copies under `parking` until the pool holds `count`, when count <= cap.
    void MatchObjectCount(int count, engine::SceneObject& parking);
    // Copies alive, taken or parked.
    int Count();

private:
    engine::SceneObject* MakeCopy(engine::Transform* parent);
    void DropDestroyed();
};

}  // namespace ropemaze
