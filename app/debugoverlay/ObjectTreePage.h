#pragma once
// The panel's live inspector: the scene tree (scenes, their objects and each object's
// components) above, and below it the selected object with its transform and every
// component's declared fields, editable in place. A name filter lists the matching objects
// wherever they are in the tree; a reference field can be followed to its target.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Component;
class Engine;
class SceneObject;
}  // namespace engine

namespace debugoverlay {

class PanelItems;

class ObjectTreePage {
public:
    void Draw(engine::Engine& engine, PanelItems& items);

    // Selects an object (or none), opening the tree down to it.
    void Select(engine::SceneObject* object);
    engine::SceneObject* Selected() const { return selected_.Get(); }
    // Selects a component's object and scrolls its details to that component.
    void Focus(engine::Component& component) { Follow(component.Handle()); }
    // "Scene/parent/child" of an object, as the tree and PanelItems name it.
    static std::string PathOf(const engine::SceneObject& object);

private:
    void DrawTree(engine::Engine& engine, PanelItems& items);
    void DrawFiltered(engine::Engine& engine, PanelItems& items);
    void DrawNode(engine::SceneObject& object, const std::string& path, PanelItems& items);
    void DrawDetails(PanelItems& items);
    void DrawComponent(engine::Component& component, size_t index, PanelItems& items);
    void Follow(engine::ObjectHandle target);

    engine::Ref<engine::SceneObject> selected_;
    engine::ObjectHandle focusComponent_{};
    bool openToSelected_ = false;
    bool scrollToFocus_ = false;
    std::string filter_;
};

}  // namespace debugoverlay
