// The game scene's buttons (pause, quit confirmation, more coins) and the end-of-level
// interstitial advert.

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/TavrinExtensions.h"
#include "src/game/GameFeedback.h"
#include "src/game/GameManager.h"
#include "src/game/model/GameConfig.h"
#include "src/player/UserData.h"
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

void GameManager::OnGoldChange(int32_t, int32_t) {}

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
    if (elapsed > cap) {
        engine::Ref<GameManager> self(this);
        GameFeedback::ShowInterstitial([self] {
            GameManager* gm = self.Get();
            if (!gm) return;
            gm->lastTimeShowInter = DateTime::UtcNow();
            if (gm->interActionWhenDone) gm->interActionWhenDone();
        });
    } else if (interActionWhenDone) {
        interActionWhenDone();
    }
}

}  // namespace ropemaze
