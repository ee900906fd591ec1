#pragma once
// A button: raises onClick when a press that began on it is released over it, while it is
// interactable.

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable {
    ENGINE_TYPE(Button)
public:
    UIEvent<> onClick;

    void OnUIPointerClick(const UIPointerEvent& e) override;
};

}  // namespace engine
