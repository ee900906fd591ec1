#pragma once
// Where the panel drew its items in the last frame, by keys the panel gives them
// ("tab:Inspector", "object:GameScene/Hand", "field:HandDrag.speedDrag"), so tests and tools
// can press an item as a player's finger would. Rectangles are in the panel's pixels (the
// render output, y down).

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace debugoverlay {

struct PanelRect {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    float CenterX() const { return (minX + maxX) * 0.5f; }
    float CenterY() const { return (minY + maxY) * 0.5f; }
};

class PanelItems {
public:
    // Starts a frame: items not drawn again are forgotten.
    void BeginFrame() { items_.clear(); }
    // Records the last ImGui item under `key` when it is visible (not clipped away).
    void NoteLastItem(std::string_view key);
    std::optional<PanelRect> Find(std::string_view key) const;

private:
    std::map<std::string, PanelRect, std::less<>> items_;
};

}  // namespace debugoverlay
