/*
 * Tracks whether a pointer holds the widget and turns that, together with interactability, into a
 * tint on the target graphic. Pointer events change pressed_ and over_, and RefreshLook works out
 * the tint afresh from them. The disabled colour wins over the pressed one, which needs both
 * flags.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Selectable::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("interactable", interactable_);
    v("targetGraphic", targetGraphic);
    v("normalColor", normalColor);
    v("pressedColor", pressedColor);
    v("disabledColor", disabledColor);
}

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    if (!on) pressed_ = false;
    RefreshLook();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::InteractableOf(Owner());
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return Owner().GetComponent<Graphic>();
}

void Selectable::RefreshLook() {
    Graphic* g = TargetGraphic();
    if (!g) return;
    if (!IsInteractable())
        g->SetTint(disabledColor);
    else
        g->SetTint(pressed_ && over_ ? pressedColor : normalColor);
}

void Selectable::OnUIPointerDown(const UIPointerEvent&) {
    // A press that starts while not interactable stays unpressed through its drag, since no other
    // line sets the flag to true.
    pressed_ = IsInteractable();
    over_ = true;
    RefreshLook();
}

void Selectable::OnUIDrag(const UIPointerEvent& e) {
    const RectTransform* rt = RectTransform::Of(Owner());
    bool over = rt && rt->ContainsScreenPoint(e.position);
    if (over != over_) {
        over_ = over;
        RefreshLook();
    }
}

void Selectable::OnUIPointerUp(const UIPointerEvent&) {
    pressed_ = false;
    RefreshLook();
}

void Selectable::OnDisable() {
    // Drops the hold so that the widget does not come back pressed when enabled again.
    pressed_ = false;
    RefreshLook();
}

}  // namespace engine
