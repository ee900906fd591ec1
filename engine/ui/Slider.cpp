/*
 * Converts between a value, its 0..1 fraction of the range and a place on the screen. Pointer
 * events go through SetFromPointer to SetNormalizedValue and SetValue, which clamps, moves the
 * fill and handle, and then notifies listeners. The visuals are set through anchors, so they scale
 * with their parents' rectangles.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v("fillRect", fillRect);
    v("handleRect", handleRect);
    v("direction", direction);
    v("minValue", minValue);
    v("maxValue", maxValue);
    v("wholeNumbers", wholeNumbers);
    v("value", value_);
}

float Slider::Clamp(float v) const {
    // std::clamp needs lo <= hi, and minValue may be the larger.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    float old = value_;
    SetValueWithoutNotify(v);
    // Compared after clamping, so pushing past an end already reached raises nothing.
    if (value_ != old) onValueChanged.Invoke(value_);
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(minValue + (maxValue - minValue) * n);
}

void Slider::UpdateVisuals() {
    float n = NormalizedValue();
    int axis = Vertical() ? 1 : 0;
    auto along = [&](Vector2 v, float x) {
        (axis == 0 ? v.x : v.y) = x;
        return v;
    };
    if (RectTransform* fill = fillRect.Get()) {
        // The fill spans from the start edge to the value.
        Vector2 lo = along({0, 0}, Reversed() ? 1 - n : 0);
        // At n = 0.3, RightToLeft fills anchors 0.7 to 1 and puts the handle at 0.7; the other
        // axis stays at 0 to 1.
        Vector2 hi = along({1, 1}, Reversed() ? 1 : n);
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.Get()) {
        float at = Reversed() ? 1 - n : n;
        handle->SetAnchors(along({0, 0}, at), along({1, 1}, at));
    }
}

void Slider::SetFromPointer(Vector2 screen) {
    RectTransform* track = nullptr;
    if (RectTransform* h = handleRect.Get(); h && h->Owner().Parent())
        track = RectTransform::Of(*h->Owner().Parent());
    if (!track)
        if (RectTransform* f = fillRect.Get(); f && f->Owner().Parent())
            track = RectTransform::Of(*f->Owner().Parent());
    if (!track) track = RectTransform::Of(Owner());
    if (!track) return;
    Vector2 local;
    if (!track->ScreenToLocal(screen, local)) return;
    UIRect r = track->Rect();
    float span = Vertical() ? r.height : r.width;
    if (span <= 0) return;
    // The pivot is the local origin, hence the subtraction: 200 wide with a centred pivot has r.x
    // = -100, so local.x = -50 gives 50 / 200 = 0.25.
    float n = std::clamp(((Vertical() ? local.y - r.y : local.x - r.x)) / span, 0.0f, 1.0f);
    SetNormalizedValue(Reversed() ? 1 - n : n);
}

void Slider::OnUIPointerDown(const UIPointerEvent& e) {
    Selectable::OnUIPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnUIDrag(const UIPointerEvent& e) {
    Selectable::OnUIDrag(e);
    // The first test ignores a drag whose press was refused; the second stops one when a canvas
    // group turns interaction off midway.
    if (IsPressed() && IsInteractable()) SetFromPointer(e.position);
}

}  // namespace engine
