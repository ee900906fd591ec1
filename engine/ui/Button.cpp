#include "engine/ui/Button.h"

namespace engine {

void Button::OnUIPointerClick(const UIPointerEvent&) {
    if (IsActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

}  // namespace engine
