#pragma once
// A loaded scene: a named list of root objects in order. Scenes are owned by the engine.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    size_t RootCount() const { return roots_.size(); }
    SceneObject& Root(size_t i) const { return *roots_[i]; }
    SceneObject* FindRoot(std::string_view name) const;

    // First component of type T under the roots in order, inactive objects included.
    template <class T>
    T* FindFirst() const {
        for (const auto& r : roots_)
            if (T* t = r->GetComponentInChildren<T>(true)) return t;
        return nullptr;
    }

private:
    friend class SceneObject;
    friend class Engine;
    friend class SceneManager;
    friend class ObjectBuilder;
    void AddRoot(std::unique_ptr<SceneObject> root, size_t index = SIZE_MAX);
    std::unique_ptr<SceneObject> RemoveRoot(SceneObject& root);
    size_t IndexOf(const SceneObject& root) const;
    void DestroyAll();

    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace engine
