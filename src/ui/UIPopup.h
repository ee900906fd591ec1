#pragma once
// The pattern every small popup shares: its own scene object is the popup (a backdrop that
// catches presses, holding the panel), and its panel zooms open and closed.
//   opens:  activates the popup's object, then zooms the panel open (DoOpen);
//   closes: zooms the panel closed (DoClose), then deactivates the popup's object.
// A popup whose object starts inactive runs its creation step (where it binds its buttons)
// at its first opening, before the panel zooms.

#include "engine/core/Component.h"

namespace engine {
class RectTransform;
}

namespace ropemaze {

class UIPopup : public engine::Component {
public:
    // The popup's object is active (its panel may still be zooming open or closed).
    bool IsOpen() const;

protected:
    void OpenPanel(engine::RectTransform* panel);
    // Without a panel the popup is hidden at once.
    void ClosePanel(engine::RectTransform* panel);
};

}  // namespace ropemaze
