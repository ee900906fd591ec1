/*
 * Implements the object tree: ownership, active state, reparenting, component attachment and
 * destruction. Parents own their children and a scene owns its roots, so a move first takes the
 * owning pointer out with Detach and then hands it to the new owner. An object's effective active
 * flag combines its own flag with its parent's, and a change travels down the tree, running
 * component hooks on the way. Destruction has two phases: Destroy marks and queues, and
 * FinishDestroy later runs the final hooks, while freeing the memory is left to the owner.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

namespace engine {

SceneObject::SceneObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {}

SceneObject::~SceneObject() {
    // Children and components go before the object's own slot is released.
    children_.clear();
    components_.clear();
}

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    Engine& engine = Engine::Current();
    Scene* scene = parent ? parent->scene_ : &engine.Scenes().ActiveScene();
    std::unique_ptr<SceneObject> owned(new SceneObject(std::move(name), scene));
    SceneObject& obj = *owned;
    if (parent) {
        owned->parent_ = parent;
        owned->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(owned));
        obj.transform_.MarkDirty();
    } else {
        scene->AddRoot(std::move(owned));
    }
    return obj;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // The walk ends where the effective flag stays the same. When a parent is switched on, a child
    // whose own flag is off remains inactive, and so does everything below it.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    Engine& engine = Engine::Current();
    // Index loops: hooks may add components or children while we walk.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (now) {
            c.RunCreate();
            c.RefreshActive();
        } else {
            c.RefreshActive();
            engine.Routines().StopAllOwnedBy(c.Handle());
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(now);
}

// Relies on activeInHierarchy_ being right already and changes no flag. Inactive subtrees are
// skipped; their components get RunCreate from UpdateActiveInHierarchy once they become active.
void SceneObject::ActivateTree() {
    if (!activeInHierarchy_) return;
    for (size_t i = 0; i < components_.size(); ++i) {
        components_[i]->RunCreate();
        components_[i]->RefreshActive();
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->ActivateTree();
}

std::unique_ptr<SceneObject> SceneObject::Detach() {
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [this](const auto& p) { return p.get() == this; });
        // Ownership is taken out before the erase, which would otherwise delete this object.
        auto owned = std::move(*it);
        siblings.erase(it);
        parent_ = nullptr;
        return owned;
    }
    return scene_ ? scene_->RemoveRoot(*this) : nullptr;
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->SetSceneRecursive(scene);
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorld) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->IsDescendantOf(*this)) return;  // would make a cycle
    // The world values must be read before the parent changes, because they depend on the chain of
    // parents.
    Vector3 worldPos = transform_.Position();
    Quaternion worldRot = transform_.Rotation();
    Vector3 worldScale = transform_.LossyScale();

    Scene* scene = scene_;
    auto owned = Detach();
    if (newParent) {
        parent_ = newParent;
        SetSceneRecursive(newParent->scene_);
        newParent->children_.push_back(std::move(owned));
    } else {
        scene->AddRoot(std::move(owned));
    }
    transform_.dirty_ = false;  // force the mark to reach every descendant
    transform_.MarkDirty();
    if (keepWorld) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
        Vector3 parentScale = newParent ? newParent->transform_.LossyScale() : Vector3::One();
        // World scale 6 under a parent of scale 2 gives a local scale of 3. For a parent scale of
        // 0 the world value is used unchanged, which avoids dividing by zero.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        transform_.SetLocalScale({div(worldScale.x, parentScale.x),
                                  div(worldScale.y, parentScale.y),
                                  div(worldScale.z, parentScale.z)});
    }
    // Runs last so that hooks see the final parent and transform. Hooks fire only if the effective
    // flag changes, as when an active object moves under an inactive parent.
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

size_t SceneObject::SiblingIndex() const {
    if (parent_) {
        const auto& s = parent_->children_;
        for (size_t i = 0; i < s.size(); ++i)
            if (s[i].get() == this) return i;
        return 0;
    }
    return scene_ ? scene_->IndexOf(*this) : 0;
}

// Takes one name per step: "arm/hand" picks the child "arm", then its child "hand". The first
// child with a matching name is followed without trying later ones of the same name. An empty path
// gives null, not this object.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& c : at->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at == this ? nullptr : at);
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The owner is set before RunCreate so that creation code can already reach the object.
    c.object_ = this;
    components_.push_back(std::move(component));
    c.RunCreate();
    return c;
}

void SceneObject::Destroy() {
    if (IsDestroying()) return;
    // Marking at once makes a second call return early, so the object is queued a single time.
    MarkDestroying();
    Engine::Current().QueueDestroy(*this);
}

void SceneObject::Destroy(Component& component) {
    if (component.IsDestroying()) return;
    component.MarkDestroying();
    Engine::Current().QueueDestroy(component);
}

void SceneObject::FinishDestroy() {
    Engine& engine = Engine::Current();
    MarkDestroying();
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        engine.Routines().StopAllOwnedBy(c.Handle());
        if (c.enabledCalled_) {
            // Both flags are updated before their hook is called, so a nested call from inside the
            // hook does not run it again. A component that was never created gets no OnDestroy.
            c.enabledCalled_ = false;
            c.OnDisable();
        }
        if (c.created_ && !c.destroyedCalled_) {
            c.destroyedCalled_ = true;
            c.OnDestroy();
        }
        c.destroyedCalled_ = true;
        engine.Dispatch().Sync(c);
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->FinishDestroy();
    engine.NotifyDestroyed(*this);
}

}  // namespace engine
