#pragma once
// A scene object: a named node of a scene's hierarchy with a transform, a layer, an active
// flag and components. Objects are owned by their parent (or by their scene when they are
// roots); Destroy() removes them at the end of the frame.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class SceneObject final : public Object {
public:
    // Creates an active object, as a root of the active scene or as the last child of parent.
    static SceneObject& Create(std::string name = "SceneObject", SceneObject* parent = nullptr);
    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int Layer() const { return layer_; }
    void SetLayer(int layer) {
        if (layer == layer_) return;
        layer_ = layer;
        transform_.NoteChange();
    }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    Scene* GetScene() const { return scene_; }

    // Hierarchy.
    SceneObject* Parent() const { return parent_; }
    size_t ChildCount() const { return children_.size(); }
    SceneObject& Child(size_t i) const { return *children_[i]; }
    // Moves under newParent (null: a root of this object's scene) as its last child. With
    // keepWorld the world position, rotation and scale stay; otherwise the local ones do.
    void SetParent(SceneObject* newParent, bool keepWorld = true);
    size_t SiblingIndex() const;
    // Child by name, or by a "a/b/c" path of names below this object.
    SceneObject* Find(std::string_view path) const;
    bool IsDescendantOf(const SceneObject& ancestor) const;

    // Components.
    template <class T>
    T& AddComponent();
    Component& AddComponent(std::unique_ptr<Component> component);
    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    // Self first, then descendants depth first in child order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    size_t ComponentCount() const { return components_.size(); }
    Component& ComponentAt(size_t i) const { return *components_[i]; }

    // Destroys this object (or only a component) at the end of the current frame.
    void Destroy();
    static void Destroy(Component& component);

    // Runs creation and enable for the components of a tree built while the engine's
    // lifecycle hold was on (copies, loaded scenes), parents first.
    void ActivateTree();

private:
    friend class Scene;
    friend class Engine;
    friend class Component;
    friend class ObjectBuilder;

    SceneObject(std::string name, Scene* scene);
    void UpdateActiveInHierarchy(bool parentActive);
    std::unique_ptr<SceneObject> Detach();
    void SetSceneRecursive(Scene* scene);
    void FinishDestroy();  // end of frame: disable, destroy hooks, children first

    std::string name_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    Scene* scene_ = nullptr;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_{*this};
};

template <class T>
T& SceneObject::AddComponent() {
    auto component = std::make_unique<T>();
    static_cast<Component&>(*component).hooks_ = HooksOf<T>();
    T& ref = *component;
    AddComponent(std::move(component));
    return ref;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
void SceneObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

inline Transform& Component::GetTransform() const {
    return object_->GetTransform();
}

}  // namespace engine
