#pragma once
// An on/off switch: a click flips it and raises onValueChanged with the new value. Its
// `graphic` (the check mark) is shown only while it is on.

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Toggle : public Selectable {
    ENGINE_TYPE(Toggle)
public:
    void Fields(FieldVisitor& v) override;

    Ref<Graphic> graphic;
    UIEvent<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnUIPointerClick(const UIPointerEvent& e) override;
    void OnCreate() override { ShowGraphic(); }

private:
    void ShowGraphic();
    bool isOn_ = true;
};

}  // namespace engine
