/*
 * Stores the rectangle of the item ImGui has just submitted, so NoteLastItem must directly follow
 * that item's call; a repeated key keeps the later rectangle.
 */
#include "app/debugoverlay/PanelItems.h"

#include <imgui.h>

namespace debugoverlay {

void PanelItems::NoteLastItem(std::string_view key) {
    if (!ImGui::IsItemVisible()) return;
    const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
    items_[std::string(key)] = PanelRect{a.x, a.y, b.x, b.y};
}

std::optional<PanelRect> PanelItems::Find(std::string_view key) const {
    auto it = items_.find(key);
    if (it == items_.end()) return std::nullopt;
    return it->second;
}

}  // namespace debugoverlay
