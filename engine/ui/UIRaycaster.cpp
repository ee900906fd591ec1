/*
 * Finds the graphics under a screen point by walking the canvases' object trees in the reverse of
 * drawing order, so the first hit is the topmost. RaycastTop takes that first hit, and HandlerFor
 * then climbs from an object to the component that handles its pointer events.
 */
#include "engine/ui/UIRaycaster.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIPointerHandler.h"

namespace engine {

namespace {

// Looks at this object's own groups only; Collect applies it at each level on the way down, so one
// non-blocking group hides its whole subtree.
bool GroupsHereBlock(const SceneObject& o) {
    for (size_t i = 0; i < o.ComponentCount(); ++i)
        if (auto* g = dynamic_cast<const CanvasGroup*>(&o.ComponentAt(i));
            g && g->Enabled() && !g->blocksRaycasts)
            return false;
    return true;
}

// Top-first walk: children in reverse order before the object itself.
void Collect(SceneObject& o, Vector2 p, std::vector<Graphic*>& hits) {
    if (!o.ActiveInHierarchy() || !GroupsHereBlock(o)) return;
    for (size_t i = o.ChildCount(); i-- > 0;) Collect(o.Child(i), p, hits);
    // Later components draw over earlier ones on the same object, so they are tested first.
    for (size_t i = o.ComponentCount(); i-- > 0;) {
        auto* g = dynamic_cast<Graphic*>(&o.ComponentAt(i));
        if (g && g->Enabled() && g->raycastTarget && !g->IsDestroying() && g->HitTest(p))
            hits.push_back(g);
    }
}

}  // namespace

void UIRaycaster::RaycastAll(Vector2 screenPoint, std::vector<Graphic*>& hits) {
    auto canvases = Canvas::RootCanvasesInDrawOrder();
    for (size_t i = canvases.size(); i-- > 0;) {
        SceneObject& root = canvases[i]->Owner();
        // Groups above the canvas itself still apply.
        if (!CanvasGroup::BlocksRaycastsOf(root)) continue;
        Collect(root, screenPoint, hits);
    }
}

Graphic* UIRaycaster::RaycastTop(Vector2 screenPoint) {
    std::vector<Graphic*> hits;
    RaycastAll(screenPoint, hits);
    return hits.empty() ? nullptr : hits.front();
}

Component* UIRaycaster::HandlerFor(SceneObject& object) {
    // The object itself is tried before its parents, and the first match in component order wins.
    for (SceneObject* o = &object; o; o = o->Parent())
        for (size_t i = 0; i < o->ComponentCount(); ++i) {
            Component& c = o->ComponentAt(i);
            if (c.Enabled() && !c.IsDestroying() && dynamic_cast<UIPointerHandler*>(&c)) return &c;
        }
    return nullptr;
}

}  // namespace engine
