/*
 * Lays out a row of markers again after some were shown or hidden, in three passes: measure the
 * step, count the active children, then hand out slots.
 */
#include "src/ui/UIRow.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace ropemaze {

namespace {

engine::RectTransform* RectOf(engine::SceneObject& o) {
    return o.GetComponent<engine::RectTransform>();
}

}  // namespace

// Five children from -40 to 40 have a step of 80 / 4 = 20; with two active, these go to -10 and 10
// and the rest to 30, 50 and 70. The row still spans 80, so the next call measures the same step.
void CentreActiveChildren(engine::SceneObject& row) {
    const size_t count = row.ChildCount();
    if (count < 2) return;
    // The children stand at equal steps; every layout keeps them so, whatever their order.
    float lowest = 0, highest = 0;
    bool any = false;
    for (size_t i = 0; i < count; ++i)
        if (engine::RectTransform* rect = RectOf(row.Child(i))) {
            const float x = rect->AnchoredPosition().x;
            // The first position seeds both ends, since starting from 0 would stretch a row lying
            // wholly on one side.
            lowest = any ? std::min(lowest, x) : x;
            highest = any ? std::max(highest, x) : x;
            any = true;
        }
    const float spacing = (highest - lowest) / static_cast<float>(count - 1);
    size_t shown = 0;
    for (size_t i = 0; i < count; ++i)
        if (row.Child(i).ActiveSelf()) ++shown;
    // With none shown, shown - 1 would wrap round in size_t.
    const float left = -0.5f * spacing * static_cast<float>(shown > 0 ? shown - 1 : 0);
    size_t active = 0, inactive = shown;
    for (size_t i = 0; i < count; ++i) {
        engine::SceneObject& child = row.Child(i);
        engine::RectTransform* rect = RectOf(child);
        if (!rect) continue;
        const size_t slot = child.ActiveSelf() ? active++ : inactive++;
        engine::Vector2 at = rect->AnchoredPosition();
        at.x = left + spacing * static_cast<float>(slot);
        rect->SetAnchoredPosition(at);
    }
}

}  // namespace ropemaze
