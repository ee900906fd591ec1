/*
 * Turns each field an object reports into a Dear ImGui widget, and edits go straight into the
 * field through its reference. Every Visit takes its text from Label, draws, then calls Note so
 * that the widget can be found by key. Lists and records nest through two stacks that grow and
 * shrink together: path_ builds the keys and listIndex_ numbers unnamed elements. BeginList and
 * BeginRecord push only when their tree node is open, so the matching End call belongs only to
 * those.
 */
#include "app/debugoverlay/FieldEditor.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <cmath>
#include <string>

#include "app/debugoverlay/PanelItems.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace debugoverlay {

namespace {

// Drag speed that suits the value: a hundredth of its size, at least 0.01.
float SpeedFor(float v) {
    // Per pixel dragged: a value of 250 moves by 2.5, while 0.5 would give 0.005 and is raised to
    // 0.01 so that small values and zero still move.
    return std::max(0.01f, std::fabs(v) * 0.01f);
}

std::string Describe(const engine::Object* o) {
    if (!o) return "none";
    if (auto* object = dynamic_cast<const engine::SceneObject*>(o)) return object->Name();
    if (auto* component = dynamic_cast<const engine::Component*>(o))
        return component->Owner().Name() + " (" + std::string(component->TypeName()) + ")";
    return "object";
}

}  // namespace

FieldEditor::FieldEditor(PanelItems& items, std::string keyPrefix, bool skipEnabled)
    : items_(items), skipEnabled_(skipEnabled) {
    // The prefix is the permanent first entry, so a path of size 1 means the top level.
    path_.push_back(std::move(keyPrefix));
}

std::string FieldEditor::Label(std::string_view name) {
    // An unnamed field is numbered only directly inside a list. A record pushes -1, so its fields
    // do not use up the list's numbers.
    if (!name.empty() || listIndex_.empty() || listIndex_.back() < 0) return std::string(name);
    // Advances the count, so each element must ask for its label exactly once: "[0]", then "[1]".
    return "[" + std::to_string(listIndex_.back()++) + "]";
}

// Call it right after the widget, whose place it records. Path "A", "items" with label "[2]" gives
// "field:A.items.[2]".
void FieldEditor::Note(const std::string& label) {
    std::string key = "field:";
    for (const std::string& part : path_) key += part + ".";
    items_.NoteLastItem(key + label);
}

bool FieldEditor::SkipEnabled(std::string_view name) {
    // The path test spares a field of the same name inside a list or record.
    if (!skipEnabled_ || name != "enabled" || path_.size() != 1) return false;
    skipEnabled_ = false;  // only the first one, the base component's
    return true;
}

void FieldEditor::Visit(std::string_view name, bool& v) {
    if (SkipEnabled(name)) return;
    const std::string label = Label(name);
    ImGui::Checkbox(label.c_str(), &v);
    Note(label);
}

void FieldEditor::Visit(std::string_view name, int32_t& v) {
    const std::string label = Label(name);
    int i = v;
    // At 0.2 per pixel, five pixels of dragging make one step.
    if (ImGui::DragInt(label.c_str(), &i, 0.2f)) v = i;
    Note(label);
}

void FieldEditor::Visit(std::string_view name, float& v) {
    const std::string label = Label(name);
    // Equal limits of 0 mean no limits; the speed is worked out again each frame as the value
    // changes.
    ImGui::DragFloat(label.c_str(), &v, SpeedFor(v), 0, 0, "%.3f");
    Note(label);
}

void FieldEditor::Visit(std::string_view name, double& v) {
    const std::string label = Label(name);
    const double speed = std::max(0.01, std::fabs(v) * 0.01);
    ImGui::DragScalar(label.c_str(), ImGuiDataType_Double, &v, static_cast<float>(speed), nullptr,
                      nullptr, "%.4f");
    Note(label);
}

void FieldEditor::Visit(std::string_view name, std::string& v) {
    const std::string label = Label(name);
    ImGui::InputText(label.c_str(), &v);
    Note(label);
}

void FieldEditor::Visit(std::string_view name, engine::Vector2& v) {
    const std::string label = Label(name);
    // Edits y through the address of x, so the two must stay adjacent floats; the Vector3 and
    // Color versions rely on the same layout.
    ImGui::DragFloat2(label.c_str(), &v.x, 0.01f, 0, 0, "%.3f");
    Note(label);
}

void FieldEditor::Visit(std::string_view name, engine::Vector3& v) {
    const std::string label = Label(name);
    ImGui::DragFloat3(label.c_str(), &v.x, 0.01f, 0, 0, "%.3f");
    Note(label);
}

void FieldEditor::Visit(std::string_view name, engine::Color& v) {
    const std::string label = Label(name);
    ImGui::ColorEdit4(label.c_str(), &v.r, ImGuiColorEditFlags_Float);
    Note(label);
}

void FieldEditor::Visit(std::string_view name, engine::Quaternion& v) {
    const std::string label = Label(name);
    engine::Vector3 euler = v.EulerAngles();
    // Written back only on an edit; converting to angles and back on every frame could slowly
    // alter a rotation that is merely shown.
    if (ImGui::DragFloat3(label.c_str(), &euler.x, 0.5f, 0, 0, "%.1f deg"))
        v = engine::Quaternion::Euler(euler);
    Note(label);
}

void FieldEditor::Visit(std::string_view name, engine::RefField v) {
    const std::string label = Label(name);
    const engine::Object* target = engine::Object::Resolve(v.handle);
    // Every reference's button reads "go to", so the label's ID keeps them apart.
    ImGui::PushID(label.c_str());
    if (target) {
        // Only remembers the handle; the reference itself is not changed here.
        if (ImGui::SmallButton("go to")) follow_ = v.handle;
        ImGui::SameLine();
    }
    ImGui::Text("%s: %s", label.c_str(), Describe(target).c_str());
    ImGui::PopID();
    // The last item is the text line, so the key leads there and not to the button.
    Note(label);
}

void FieldEditor::Visit(std::string_view name, engine::AssetField v) {
    const std::string label = Label(name);
    // Shown as text, not editable. A path without an asset behind it is marked; an empty path
    // reads "none".
    ImGui::Text("%s: %s%s", label.c_str(), v.path.empty() ? "none" : v.path.c_str(),
                v.asset.Raw() || v.path.empty() ? "" : " (not loaded)");
    Note(label);
}

int FieldEditor::BeginList(std::string_view name, int count) {
    const std::string label = Label(name);
    const std::string title = label + " [" + std::to_string(count) + "]";
    // The node is identified by the label without the count, so a list stays open when its length
    // changes. A closed list returns -1, while an open empty one returns 0 and still needs
    // EndList.
    if (!ImGui::TreeNode(label.c_str(), "%s", title.c_str())) return -1;
    path_.push_back(label);
    listIndex_.push_back(0);
    return count;
}

void FieldEditor::EndList() {
    listIndex_.pop_back();
    path_.pop_back();
    ImGui::TreePop();
}

bool FieldEditor::BeginRecord(std::string_view name) {
    const std::string label = Label(name);
    if (!ImGui::TreeNode(label.c_str())) return false;
    path_.push_back(label);
    // Turns numbering off until EndRecord uncovers the enclosing list's count again.
    listIndex_.push_back(-1);
    return true;
}

void FieldEditor::EndRecord() {
    listIndex_.pop_back();
    path_.pop_back();
    ImGui::TreePop();
}

}  // namespace debugoverlay
