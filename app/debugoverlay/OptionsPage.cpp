/*
 * Shows the registered options as widgets grouped by category and hands edits and button presses
 * back to the model by option name. Draw refreshes the model before walking it, and DrawEntry
 * picks the widget from the option's kind. Widgets edit local copies, which reach the model only
 * when ImGui reports the input as done.
 */
#include "app/debugoverlay/OptionsPage.h"

#include <imgui.h>

#include <string>

#include "app/debugoverlay/PanelItems.h"

namespace debugoverlay {

using sdk::debugpanel::OptionKind;
using sdk::debugpanel::OptionsModel;
using sdk::debugpanel::OptionValue;

void OptionsPage::Draw(PanelItems& items) {
    model_.Refresh();
    if (model_.Categories().empty()) {
        ImGui::TextDisabled("No options registered yet.");
        return;
    }
    // Categories and entries are copied by name before drawing: a setter or an action may
    // register or remove containers, which rebuilds the model under the loop.
    for (size_t c = 0; c < model_.Categories().size(); ++c) {
        const std::string category = model_.Categories()[c].name;
        if (!ImGui::CollapsingHeader(category.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
        items.NoteLastItem("category:" + category);
        // Keeps widget ids apart between categories, as the option name alone serves as the id
        // within one.
        ImGui::PushID(category.c_str());
        const auto entries = model_.Categories()[c].entries;
        for (const OptionsModel::Entry& e : entries) DrawEntry(e, items);
        ImGui::PopID();
        if (c >= model_.Categories().size()) break;
    }
}

void OptionsPage::DrawEntry(const OptionsModel::Entry& entry, PanelItems& items) {
    // Refers into the copy made by Draw, so it stays valid even if Write or Run rebuilds the
    // model.
    const auto& d = entry.definition;
    const std::string key = "option:" + d.name;
    // An action needs no setter, so only the value kinds are greyed out for lacking one.
    const bool readOnly = d.kind != OptionKind::Action && !d.set;
    if (readOnly) ImGui::BeginDisabled();
    switch (d.kind) {
        case OptionKind::Bool: {
            // The value shown must hold the type that kind names, as std::get throws on a variant
            // holding another.
            bool v = std::get<bool>(entry.shown);
            if (ImGui::Checkbox(d.name.c_str(), &v)) model_.Write(d.name, OptionValue{v});
            break;
        }
        case OptionKind::Int: {
            int v = std::get<int32_t>(entry.shown);
            // Typed values apply on Enter, so typing "20" does not pass through 2 first;
            // the step buttons apply at once.
            if (ImGui::InputInt(d.name.c_str(), &v, 1, 10, ImGuiInputTextFlags_EnterReturnsTrue))
                model_.Write(d.name, OptionValue{static_cast<int32_t>(v)});
            break;
        }
        case OptionKind::Float: {
            float v = std::get<float>(entry.shown);
            // Follows the same Enter rule as the integers; the buttons step by 0.5, or by 2 with
            // Ctrl held.
            if (ImGui::InputFloat(d.name.c_str(), &v, 0.5f, 2.0f, "%.2f",
                                  ImGuiInputTextFlags_EnterReturnsTrue))
                model_.Write(d.name, OptionValue{v});
            break;
        }
        case OptionKind::Action:
            if (ImGui::Button(d.name.c_str())) model_.Run(d.name);
            break;
    }
    items.NoteLastItem(key);
    // Tests the flag fixed at the top, so BeginDisabled and EndDisabled stay paired whatever a
    // setter changed in between.
    if (readOnly) ImGui::EndDisabled();
}

}  // namespace debugoverlay
