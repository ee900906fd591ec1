/*
 * Combines the settings of nested groups by walking from an object up through its parents. Nothing
 * is cached, so each query costs one full walk and sees changes at once.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace engine {

void CanvasGroup::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("alpha", alpha);
    v("interactable", interactable);
    v("blocksRaycasts", blocksRaycasts);
}

namespace {
template <class F>
void ForEachGroup(const SceneObject& object, F&& f) {
    for (const SceneObject* o = &object; o; o = o->Parent())
        for (size_t i = 0; i < o->ComponentCount(); ++i)
            if (auto* g = dynamic_cast<const CanvasGroup*>(&o->ComponentAt(i)); g && g->Enabled())
                f(*g);
}
}  // namespace

float CanvasGroup::AlphaOf(const SceneObject& object) {
    float a = 1;
    // Clamped per group, so an alpha above 1 cannot make up for a lower one elsewhere.
    ForEachGroup(object, [&](const CanvasGroup& g) { a *= std::clamp(g.alpha, 0.0f, 1.0f); });
    return a;
}

bool CanvasGroup::InteractableOf(const SceneObject& object) {
    // Without any group the element stays interactable.
    bool yes = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { yes = yes && g.interactable; });
    return yes;
}

bool CanvasGroup::BlocksRaycastsOf(const SceneObject& object) {
    bool yes = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { yes = yes && g.blocksRaycasts; });
    return yes;
}

}  // namespace engine
