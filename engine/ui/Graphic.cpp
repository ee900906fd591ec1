/*
 * Works out the final colour and the pointer area of a visible element. Groups above it change
 * only the alpha, and an element without a RectTransform is never hit.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("color", color);
    v("raycastTarget", raycastTarget);
}

Color Graphic::DrawColor() const {
    Color c = color * tint_;
    c.a *= CanvasGroup::AlphaOf(Owner());
    return c;
}

RectTransform* Graphic::Rect() const {
    return RectTransform::Of(Owner());
}

bool Graphic::HitTest(Vector2 screenPoint) const {
    const RectTransform* rt = Rect();
    return rt && rt->ContainsScreenPoint(screenPoint);
}

}  // namespace engine
