#pragma once
// The popup that stands for features the game does not have yet (shop, new game, purchases):
// a "coming soon" panel with a close button.

#include "engine/core/Object.h"
#include "src/ui/UIPopup.h"

namespace engine {
class Button;
}

namespace ropemaze {

class UIPopupComingSoon : public UIPopup {
    ENGINE_TYPE(UIPopupComingSoon)
public:
    engine::Ref<engine::RectTransform> rct_panel;
    engine::Ref<engine::Button> btn_close;

    void Fields(engine::FieldVisitor& v) override;
    void OnCreate() override;

    void Show();
    void OnClickClose();
};

}  // namespace ropemaze
