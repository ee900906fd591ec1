#pragma once
// The more-coins popup of the home screen and the game scene: coins for watching a rewarded
// advert, and a purchase button that leads to the coming-soon popup of the screen the player
// is on.

#include "engine/core/Object.h"
#include "src/ui/UIPopup.h"

namespace engine {
class Button;
}

namespace ropemaze {

class ButtonVideoReward;

class UIPopupMoreCoins : public UIPopup {
    ENGINE_TYPE(UIPopupMoreCoins)
public:
    engine::Ref<engine::RectTransform> rct_popup;
    engine::Ref<ButtonVideoReward> btn_ad;  // plays a rewarded advert
    engine::Ref<engine::Button> btn_iap;
    engine::Ref<engine::Button> btn_close;

    void Fields(engine::FieldVisitor& v) override;
    void OnCreate() override;

    void Show();
    // Closes without a sound.
    void Hide();
    void OnClickClose();
    void OnClickIAP();
    // The advert was watched to its reward: GameConfig.popupComingSoonValue coins, then the
    // popup closes. An advert closed early pays nothing and leaves the popup open.
    void OnAdSuccess();
};

}  // namespace ropemaze
