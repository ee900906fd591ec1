/*
 * Pays coins for a watched advert or passes the player on to the coming-soon popup. The reward
 * arrives through the OnSuccess event of btn_ad, not through a click handler.
 */
#include "src/ui/UIPopupMoreCoins.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "src/game/model/GameConfig.h"
#include "src/player/UserData.h"
#include "src/services/ButtonVideoReward.h"
#include "src/ui/ScreenPopups.h"
#include "src/ui/UIControls.h"
#include "src/ui/UIPopupComingSoon.h"

namespace ropemaze {

void UIPopupMoreCoins::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("rct_popup", rct_popup);
    v("btn_ad", btn_ad);
    v("btn_iap", btn_iap);
    v("btn_close", btn_close);
}

void UIPopupMoreCoins::OnCreate() {
    // Added once at creation rather than in Show, since a listener added at each opening would pay
    // the reward several times.
    if (ButtonVideoReward* ad = btn_ad.Get()) ad->OnSuccess.AddListener([this] { OnAdSuccess(); });
    BindClick(btn_iap, [this] { OnClickIAP(); });
    BindClick(btn_close, [this] { OnClickClose(); });
}

void UIPopupMoreCoins::Show() {
    OpenPanel(rct_popup.Get());
}

void UIPopupMoreCoins::Hide() {
    ClosePanel(rct_popup.Get());
}

void UIPopupMoreCoins::OnClickClose() {
    ClosePanel(rct_popup.Get());
    PlayUISound(SFXId::ButtonGenericBack);
}

void UIPopupMoreCoins::OnClickIAP() {
    if (ScreenPopups* screen = ScreenPopups::Current())
        if (UIPopupComingSoon* popup = screen->ComingSoonPopup()) popup->Show();
    PlayUISound(SFXId::ButtonGenericClick);
}

void UIPopupMoreCoins::OnAdSuccess() {
    const GameConfig* config = GameConfig::Instance();
    // Without a config the amount is 0, and the popup still closes.
    UserData::Instance().IncreaseGold(config ? config->popupComingSoonValue : 0);
    // Hide instead of OnClickClose, so the back sound does not play along with the click sound.
    Hide();
    PlayUISound(SFXId::ButtonGenericClick);
}

}  // namespace ropemaze
