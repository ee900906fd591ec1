#include "engine/core/ObjectBuilder.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

std::unique_ptr<SceneObject> ObjectBuilder::NewDetached(std::string name) {
    return std::unique_ptr<SceneObject>(new SceneObject(std::move(name), nullptr));
}

void ObjectBuilder::SetActiveSelf(SceneObject& object, bool active) {
    object.activeSelf_ = active;
    RefreshFlags(object, object.parent_ ? object.parent_->activeInHierarchy_ : true);
}

void ObjectBuilder::RefreshFlags(SceneObject& object, bool parentActive) {
    // Only the flags: the tree's components have not run creation, so there is nothing to
    // enable or disable yet.
    object.activeInHierarchy_ = parentActive && object.activeSelf_;
    for (auto& c : object.children_) RefreshFlags(*c, object.activeInHierarchy_);
}

SceneObject& ObjectBuilder::AttachChild(SceneObject& parent, std::unique_ptr<SceneObject> child) {
    SceneObject& obj = *child;
    obj.parent_ = &parent;
    obj.SetSceneRecursive(parent.scene_);
    parent.children_.push_back(std::move(child));
    RefreshFlags(obj, parent.activeInHierarchy_);
    obj.transform_.dirty_ = false;  // force the mark to reach every descendant
    obj.transform_.MarkDirty();
    return obj;
}

SceneObject& ObjectBuilder::AttachRoot(Scene& scene, std::unique_ptr<SceneObject> root) {
    SceneObject& obj = *root;
    obj.parent_ = nullptr;
    scene.AddRoot(std::move(root));
    RefreshFlags(obj, true);
    obj.transform_.dirty_ = false;
    obj.transform_.MarkDirty();
    return obj;
}

}  // namespace engine
