// The game scene's buttons (pause, quit confirmation, more coins) and the end-of-level
// interstitial advert.

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/foundation/TavrinExtensions.h"
#include "src/game/GameFeedback.h"
#include "src/game/GameManager.h"
#include "src/game/model/GameConfig.h"
#include "src/player/UserData.h"
#include "src/services/AdsInterstitialRequest.h"
#include "src/services/AdsManager.h"
#include "src/ui/Loader.h"
#include "src/ui/UIPopupComingSoon.h"
#include "src/ui/UIPopupMoreCoins.h"

namespace ropemaze {

void GameManager::OnClickPause() {
    if (engine::SceneObject* p = go_popupSure.Get()) p->SetActive(true);
    TavrinExtensions::DoOpen(rct_SurePanel.Get());
    GameFeedback::PlayUISFX(SFXId::ButtonGenericClick);
}

void GameManager::OnClickSureBack() {
    engine::Ref<engine::SceneObject> popup = go_popupSure;
    TavrinExtensions::DoClose(rct_SurePanel.Get(), [popup] {
        if (engine::SceneObject* p = popup.Get()) p->SetActive(false);
    });
    GameFeedback::PlayUISFX(SFXId::ButtonGenericBack);
}

// No result is recorded for the level left; the coins picked up in it stay collected.
void GameManager::OnClickSureQuit() {
    Loader::ChangeScene("HomeScene");
    GameFeedback::PlayUISFX(SFXId::ButtonGenericClick);
}

void GameManager::OnClickMoreCoins() {
    if (UIPopupMoreCoins* popup = popupMoreCoins.Get()) popup->Show();
    GameFeedback::PlayUISFX(SFXId::ButtonGenericClick);
}

UIPopupComingSoon* GameManager::ComingSoonPopup() const {
    return popupComingSoon.Get();
}

// Coins picked up in the level count up on the top bar when their flight lands; a change made
// while the more-coins popup is open (its advert's reward) is counted there at once, so the
// bar never shows a balance the player has left behind.
void GameManager::OnGoldChange(int32_t from, int32_t to) {
    const UIPopupMoreCoins* popup = popupMoreCoins.Get();
    engine::Text* label = txt_currentGold.Get();
    if (!popup || !popup->IsOpen() || !label) return;
    engine::Tween::KillTarget(*label);
    engine::Ref<engine::Text> shown(label);
    engine::Tween::Counter(
        label,
        [shown](const std::string& text) {
            if (engine::Text* t = shown.Get()) t->SetText(text);
        },
        from, to, 1.0f, true)
        .SetUnscaled();
}

// The player's no-adverts switch and this level's own interval come first; then the ads
// manager decides (its own interval, readiness) and answers through the level's requester,
// whose action notes the close and runs `whenDone`. With no ads manager there is no advert.
void GameManager::TryShowInter(std::function<void()> whenDone) {
    interActionWhenDone = std::move(whenDone);
    if (UserData::Instance().noAd) {
        if (interActionWhenDone) interActionWhenDone();
        return;
    }
    const GameConfig* config = GameConfig::Instance();
    const double cap = config ? config->InterstitialCap : 0;
    const double elapsed = static_cast<double>(DateTime::UtcNow().ticks - lastTimeShowInter.ticks) /
                           DateTime::kTicksPerSecond;
    if (elapsed <= cap) {
        if (interActionWhenDone) interActionWhenDone();
        return;
    }
    if (AdsManager* ads = AdsManager::Instance())
        ads->ShowInterstitial(*interRequest_);
    else
        interRequest_->OnRewardedAdDismissedEvent({}, nullptr);
}

}  // namespace ropemaze
