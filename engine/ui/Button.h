#pragma once
// A button: when a press that began on it is released over it, while it is interactable, it
// runs its content-bound calls (UIActions), then raises onClick.

#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIActions.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable {
    ENGINE_TYPE(Button)
public:
    void Fields(FieldVisitor& v) override;

    UIEvent<> onClick;
    std::vector<UICall> onClickCalls;

    // Runs the calls and the listeners as a click does (interactable or not).
    void Click();

    void OnUIPointerClick(const UIPointerEvent& e) override;
};

}  // namespace engine
