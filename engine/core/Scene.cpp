/*
 * Holds a scene's root objects in order as their owner: roots enter through AddRoot, which points
 * the whole tree at this scene, and leave through RemoveRoot, which hands ownership to the caller,
 * or all at once through DestroyAll.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

Scene::~Scene() {
    DestroyAll();
}

SceneObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& r : roots_)
        if (r->Name() == name) return r.get();
    return nullptr;
}

void Scene::AddRoot(std::unique_ptr<SceneObject> root, size_t index) {
    root->SetSceneRecursive(this);
    // The default index, SIZE_MAX, is clamped to the end: with 3 roots it becomes 3, which
    // appends.
    index = std::min(index, roots_.size());
    roots_.insert(roots_.begin() + static_cast<std::ptrdiff_t>(index), std::move(root));
}

std::unique_ptr<SceneObject> Scene::RemoveRoot(SceneObject& root) {
    size_t i = IndexOf(root);
    if (i == SIZE_MAX) return nullptr;
    auto owned = std::move(roots_[i]);
    roots_.erase(roots_.begin() + static_cast<std::ptrdiff_t>(i));
    return owned;
}

size_t Scene::IndexOf(const SceneObject& root) const {
    for (size_t i = 0; i < roots_.size(); ++i)
        if (roots_[i].get() == &root) return i;
    return SIZE_MAX;
}

void Scene::DestroyAll() {
    // Hooks first (they may still look at other objects of the scene), memory after.
    for (auto& r : roots_) r->FinishDestroy();
    roots_.clear();
}

}  // namespace engine
