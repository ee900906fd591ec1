#pragma once
// Base of the widgets the player presses (buttons, toggles, sliders): an interactable flag,
// and the look of its target graphic, tinted for normal, pressed (while held with the finger
// over it) and disabled. A widget is
// interactable when its own flag and every canvas group above it allow it.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UIPointerHandler.h"

namespace engine {

class Graphic;

class Selectable : public Component, public UIPointerHandler {
public:
    void Fields(FieldVisitor& v) override;

    Ref<Graphic> targetGraphic;  // tinted to show the state; the object's own graphic if unset
    Color normalColor = Color::White();
    Color pressedColor = Color::Bytes(200, 200, 200);
    Color disabledColor = Color::Bytes(200, 200, 200, 128);

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on);
    bool IsInteractable() const;
    // Held down by the pointer right now.
    bool IsPressed() const { return pressed_; }

    Graphic* TargetGraphic() const;
    // Lays the tint for the current state over the target graphic.
    void RefreshLook();

    void OnUIPointerDown(const UIPointerEvent& e) override;
    void OnUIDrag(const UIPointerEvent& e) override;
    void OnUIPointerUp(const UIPointerEvent& e) override;
    void OnEnable() override { RefreshLook(); }
    void OnDisable() override;

private:
    bool interactable_ = true;
    bool pressed_ = false;
    bool over_ = false;  // the held finger is over the widget
};

}  // namespace engine
