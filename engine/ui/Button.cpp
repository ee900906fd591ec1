#include "engine/ui/Button.h"

namespace engine {

void Button::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v("onClickCalls", onClickCalls);
}

void Button::Click() {
    // Copied: a call may destroy this button or rebind it.
    auto calls = onClickCalls;
    Ref<Button> self(this);
    for (const UICall& call : calls)
        if (Component* target = call.target.Get()) UIActions::Invoke(*target, call.method);
    if (self) onClick.Invoke();
}

void Button::OnUIPointerClick(const UIPointerEvent&) {
    if (IsActiveAndEnabled() && IsInteractable()) Click();
}

}  // namespace engine
