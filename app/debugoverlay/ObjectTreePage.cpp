/*
 * Draws a tree or a filtered list of the scenes' objects above, and the editable details of the
 * selected object below. The two panes meet in selected_, focusComponent_ and two one-shot flags:
 * the tree reads openToSelected_ to unfold down to the selection, and the details read
 * scrollToFocus_ to bring a component into view. The details are drawn second, so a click in the
 * upper pane shows there in the same frame. The selection is looked up through Get() at each use,
 * and a null result counts as nothing selected.
 */
#include "app/debugoverlay/ObjectTreePage.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cctype>

#include "app/debugoverlay/FieldEditor.h"
#include "app/debugoverlay/PanelItems.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

namespace debugoverlay {

namespace {

const ImVec4 kInactive{0.55f, 0.55f, 0.55f, 1.0f};
const ImVec4 kComponent{0.55f, 0.8f, 1.0f, 1.0f};

// Finds part anywhere in text, so "gun" matches "MachineGun". The comparison goes byte by byte,
// and the casts matter because tolower is undefined for negative char values.
bool ContainsIgnoringCase(const std::string& text, const std::string& part) {
    auto it = std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
    return it != text.end();
}

// Makes widget ids unique per object, so siblings with the same name keep separate open states.
// The generation is included so that another object with the same index does not share the id.
// Each call needs one PopHandleId, which removes both levels.
void PushHandleId(engine::ObjectHandle h) {
    ImGui::PushID(static_cast<int>(h.index));
    ImGui::PushID(static_cast<int>(h.generation));
}

void PopHandleId() {
    ImGui::PopID();
    ImGui::PopID();
}

}  // namespace

std::string ObjectTreePage::PathOf(const engine::SceneObject& object) {
    // Built from the object upwards, each parent's name going in front: Gun under Player in scene
    // Level gives Level/Player/Gun. Without a scene the path starts with "?".
    std::string path = object.Name();
    for (const engine::SceneObject* p = object.Parent(); p; p = p->Parent())
        path = p->Name() + "/" + path;
    const engine::Scene* scene = object.GetScene();
    return (scene ? scene->Name() : std::string("?")) + "/" + path;
}

// Null clears the selection and asks for no unfolding. The focused component is dropped as well,
// since it may belong to the former object.
void ObjectTreePage::Select(engine::SceneObject* object) {
    selected_ = object;
    focusComponent_ = {};
    openToSelected_ = object != nullptr;
}

void ObjectTreePage::Follow(engine::ObjectHandle target) {
    engine::Object* o = engine::Object::Resolve(target);
    // A target that does not resolve gives null, both casts then fail, and the selection stays as
    // it was.
    if (auto* object = dynamic_cast<engine::SceneObject*>(o)) {
        Select(object);
    } else if (auto* component = dynamic_cast<engine::Component*>(o)) {
        Select(&component->Owner());
        // Set after Select, which would otherwise clear it.
        focusComponent_ = target;
        scrollToFocus_ = true;
    }
}

void ObjectTreePage::Draw(engine::Engine& engine, PanelItems& items) {
    ImGui::SetNextItemWidth(-FLT_MIN);
    ImGui::InputTextWithHint("##filter", "Filter objects by name", &filter_);
    items.NoteLastItem("inspector:filter");
    // With nothing selected the details say only that, so the tree takes the room.
    const float avail = ImGui::GetContentRegionAvail().y;
    // With a selection and 1000 pixels available, the tree gets 420 and the details the rest.
    // Without one, two widget rows are kept back for the hint.
    const float treeHeight =
        selected_.Get() ? avail * 0.42f : avail - ImGui::GetFrameHeightWithSpacing() * 2;
    if (ImGui::BeginChild("tree", ImVec2(0, treeHeight), true)) {
        if (filter_.empty())
            DrawTree(engine, items);
        else
            DrawFiltered(engine, items);
    }
    ImGui::EndChild();
    // Cleared between the two panes: the tree has used the request by now, while one raised by
    // following a reference in the details survives until the next frame's tree.
    openToSelected_ = false;
    if (ImGui::BeginChild("details", ImVec2(0, 0), true)) DrawDetails(items);
    ImGui::EndChild();
}

void ObjectTreePage::DrawTree(engine::Engine& engine, PanelItems& items) {
    engine::SceneManager& scenes = engine.Scenes();
    for (size_t s = 0; s < scenes.SceneCount(); ++s) {
        engine::Scene& scene = scenes.SceneAt(s);
        ImGui::PushID(static_cast<int>(s));
        const bool open = ImGui::TreeNodeEx("scene", ImGuiTreeNodeFlags_DefaultOpen, "%s (%zu)",
                                            scene.Name().c_str(), scene.RootCount());
        items.NoteLastItem("scene:" + scene.Name());
        if (open) {
            for (size_t i = 0; i < scene.RootCount(); ++i) {
                engine::SceneObject& root = scene.Root(i);
                // The path is extended on the way down and has to come out as PathOf builds it,
                // since the filtered list notes the same objects under the same "object:" names.
                DrawNode(root, scene.Name() + "/" + root.Name(), items);
            }
            ImGui::TreePop();
        }
        ImGui::PopID();
    }
}

void ObjectTreePage::DrawFiltered(engine::Engine& engine, PanelItems& items) {
    // Depth first over every scene, listing each object whose name matches by its path.
    std::vector<engine::SceneObject*> stack;
    engine::SceneManager& scenes = engine.Scenes();
    // Pushed in reverse, because the stack hands back the last one first: roots A and B go in as
    // B, A and come out as A, B. The children below follow the same rule, which keeps the list in
    // tree order.
    for (size_t s = scenes.SceneCount(); s-- > 0;)
        for (size_t i = scenes.SceneAt(s).RootCount(); i-- > 0;)
            stack.push_back(&scenes.SceneAt(s).Root(i));
    while (!stack.empty()) {
        engine::SceneObject* o = stack.back();
        stack.pop_back();
        // Children are pushed before the name test, so a match is found even below objects that do
        // not match.
        for (size_t i = o->ChildCount(); i-- > 0;) stack.push_back(&o->Child(i));
        if (!ContainsIgnoringCase(o->Name(), filter_)) continue;
        const std::string path = PathOf(*o);
        PushHandleId(o->Handle());
        if (ImGui::Selectable(path.c_str(), selected_.Get() == o)) Select(o);
        items.NoteLastItem("object:" + path);
        PopHandleId();
    }
}

void ObjectTreePage::DrawNode(engine::SceneObject& object, const std::string& path,
                              PanelItems& items) {
    // A press on a node both selects it and opens or closes it: an arrow alone is too small
    // a target for a finger.
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_SpanAvailWidth;
    if (selected_.Get() == &object) flags |= ImGuiTreeNodeFlags_Selected;
    if (object.ChildCount() == 0 && object.ComponentCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
    engine::SceneObject* selected = selected_.Get();
    // Only ancestors are forced open, not the selected node itself: with Player/Gun selected,
    // Player unfolds and Gun keeps its state. This happens only on a request, so the user can fold
    // the branch again afterwards.
    if (openToSelected_ && selected && selected != &object && selected->IsDescendantOf(object))
        ImGui::SetNextItemOpen(true);
    PushHandleId(object.Handle());
    if (!object.ActiveInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, kInactive);
    // The id is the fixed "node" under the handle's ids and the name is only the label, so
    // renaming an object does not fold its node.
    const bool open = ImGui::TreeNodeEx("node", flags, "%s", object.Name().c_str());
    if (!object.ActiveInHierarchy()) ImGui::PopStyleColor();
    if (ImGui::IsItemClicked()) Select(&object);
    items.NoteLastItem("object:" + path);
    if (open) {
        // Colours the component rows only; it is popped before the children, which would otherwise
        // inherit it.
        ImGui::PushStyleColor(ImGuiCol_Text, kComponent);
        for (size_t i = 0; i < object.ComponentCount(); ++i) {
            engine::Component& c = object.ComponentAt(i);
            ImGui::PushID(static_cast<int>(i));
            const bool focused = c.Handle() == focusComponent_;
            // NoTreePushOnOpen means these rows need no TreePop. The name is printed with an
            // explicit length, so it does not have to end in a null character.
            ImGui::TreeNodeEx("component",
                              ImGuiTreeNodeFlags_Leaf | ImGuiTreeNodeFlags_NoTreePushOnOpen |
                                  ImGuiTreeNodeFlags_Bullet |
                                  (focused ? ImGuiTreeNodeFlags_Selected : 0),
                              "%.*s", static_cast<int>(c.TypeName().size()), c.TypeName().data());
            if (ImGui::IsItemClicked()) {
                // Set directly, without Select: this row is already visible, so the tree has
                // nothing to unfold.
                selected_ = &object;
                focusComponent_ = c.Handle();
                scrollToFocus_ = true;
            }
            items.NoteLastItem("component:" + path + "#" + std::string(c.TypeName()));
            ImGui::PopID();
        }
        ImGui::PopStyleColor();
        for (size_t i = 0; i < object.ChildCount(); ++i) {
            engine::SceneObject& child = object.Child(i);
            DrawNode(child, path + "/" + child.Name(), items);
        }
        ImGui::TreePop();
    }
    PopHandleId();
}

void ObjectTreePage::DrawDetails(PanelItems& items) {
    engine::SceneObject* object = selected_.Get();
    if (!object) {
        ImGui::TextDisabled("Select an object in the tree.");
        return;
    }
    ImGui::TextUnformatted(PathOf(*object).c_str());
    bool active = object->ActiveSelf();
    // The widgets here edit copies and write back through the object's setters only when ImGui
    // reports a change.
    if (ImGui::Checkbox("active", &active)) object->SetActive(active);
    items.NoteLastItem("detail:active");
    ImGui::SameLine();
    int layer = object->Layer();
    ImGui::SetNextItemWidth(ImGui::GetFontSize() * 5);
    // At a speed of 0.1 it takes about ten pixels of dragging to move one layer.
    if (ImGui::DragInt("layer", &layer, 0.1f, 0, 31)) object->SetLayer(layer);
    engine::Transform& t = object->GetTransform();
    engine::Vector3 position = t.LocalPosition(), euler = t.LocalEulerAngles(),
                    scale = t.LocalScale();
    // DragFloat3 reads and writes three floats in a row from the address of x, so Vector3 must
    // keep x, y and z next to each other. Equal limits of 0 and 0 mean no limits.
    if (ImGui::DragFloat3("position", &position.x, 0.01f, 0, 0, "%.3f"))
        t.SetLocalPosition(position);
    items.NoteLastItem("detail:position");
    if (ImGui::DragFloat3("rotation", &euler.x, 0.5f, 0, 0, "%.1f deg"))
        t.SetLocalEulerAngles(euler);
    if (ImGui::DragFloat3("scale", &scale.x, 0.01f, 0, 0, "%.3f")) t.SetLocalScale(scale);
    // The local object pointer stays the same through the loop, so following a reference in one
    // component does not switch objects halfway: the new selection is drawn from the next frame.
    for (size_t i = 0; i < object->ComponentCount(); ++i)
        DrawComponent(object->ComponentAt(i), i, items);
    scrollToFocus_ = false;
}

void ObjectTreePage::DrawComponent(engine::Component& component, size_t index, PanelItems& items) {
    const std::string type(component.TypeName());
    // The index keeps two components of the same type apart, as their headers have the same label.
    ImGui::PushID(static_cast<int>(index));
    const bool focused = component.Handle() == focusComponent_;
    if (focused && scrollToFocus_) ImGui::SetNextItemOpen(true);
    const bool open = ImGui::CollapsingHeader(
        type.c_str(), ImGuiTreeNodeFlags_DefaultOpen | ImGuiTreeNodeFlags_AllowItemOverlap);
    // Opening and scrolling happen only while a request is pending; done on every frame, they
    // would stop the user from folding the header or scrolling away.
    if (focused && scrollToFocus_) ImGui::SetScrollHereY(0.0f);
    items.NoteLastItem("header:" + type);
    if (open) {
        bool enabled = component.Enabled();
        if (ImGui::Checkbox("enabled", &enabled)) component.SetEnabled(enabled);
        items.NoteLastItem("enabled:" + type);
        FieldEditor fields(items, type, true);
        // Fields() calls back into the editor's Visit for each declared field, drawing the widgets
        // as it goes. The follow request is therefore read only after it returns.
        component.Fields(fields);
        // Generation 0 marks the empty handle, which means that no "go to" button was pressed.
        if (fields.FollowRequest().generation != 0) Follow(fields.FollowRequest());
    }
    ImGui::PopID();
}

}  // namespace debugoverlay
