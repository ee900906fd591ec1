/*
 * Copies a tree from a template or a live object and attaches it under a parent or the active
 * scene, all while lifecycle calls are held. Activation follows only once the copy is placed, and
 * each Instantiate overload goes through CopyAndPlace.
 */
#include "engine/core/Instantiate.h"

#include <memory>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/ObjectCopier.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"

namespace engine {

namespace {

struct Pose {
    Vector3 position;
    Quaternion rotation;
};

SceneObject* CopyAndPlace(SceneObject& original, Transform* parent, std::optional<Pose> pose) {
    Engine& engine = Engine::Current();
    SceneObject* placed = nullptr;
    {
        // The hold ends with this block, before LifecycleHeld() is asked. Were it still alive
        // there, the check would see this call's own hold and leave the copy inactive.
        Engine::LifecycleHold hold(engine);
        auto copy = CopyTree(original);
        placed = parent
                     ? &ObjectBuilder::AttachChild(parent->Owner(), std::move(copy))
                     : &ObjectBuilder::AttachRoot(engine.Scenes().ActiveScene(), std::move(copy));
        // Set after attaching, because a world pose can only be turned into local values once the
        // parent is known.
        if (pose) {
            placed->GetTransform().SetPosition(pose->position);
            placed->GetTransform().SetRotation(pose->rotation);
        }
    }
    // Under an outer hold (a copy made while content is being built) the outer builder
    // activates the whole tree when it is done.
    if (!engine.LifecycleHeld()) placed->ActivateTree();
    return placed;
}

}  // namespace

SceneObject* Instantiate(const Template& original, Transform* parent) {
    return CopyAndPlace(original.Root(), parent, std::nullopt);
}

SceneObject* Instantiate(const Template& original, Vector3 position, Quaternion rotation,
                         Transform* parent) {
    return CopyAndPlace(original.Root(), parent, Pose{position, rotation});
}

SceneObject* Instantiate(SceneObject& original, Transform* parent) {
    return CopyAndPlace(original, parent, std::nullopt);
}

}  // namespace engine
