#pragma once
// Builds scene objects outside any scene, for the content readers and the object copier.
// Detached trees get no lifecycle calls; placing one into a scene or under a parent is done
// under the engine's lifecycle hold, and SceneObject::ActivateTree then runs creation for the
// whole tree at once, so every component sees its fields (and its neighbours') already set.

#include <memory>
#include <string>

namespace engine {

class Scene;
class SceneObject;

class ObjectBuilder {
public:
    // A new active object that belongs to no scene and has no parent.
    static std::unique_ptr<SceneObject> NewDetached(std::string name);
    // Sets the active flag of an object that has not run creation (no hooks run).
    static void SetActiveSelf(SceneObject& object, bool active);
    // Appends a detached tree as the last child of parent; returns the placed root.
    static SceneObject& AttachChild(SceneObject& parent, std::unique_ptr<SceneObject> child);
    // Appends a detached tree as the last root of scene; returns the placed root.
    static SceneObject& AttachRoot(Scene& scene, std::unique_ptr<SceneObject> root);

private:
    static void RefreshFlags(SceneObject& object, bool parentActive);
};

}  // namespace engine
