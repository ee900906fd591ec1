/*
 * Runs the end of a level from result to payment to the next scene load. Show fills and opens the
 * panel, then passes PayOut as a callback to the game manager's interstitial request, or calls it
 * directly when there is no manager. PayOut changes the profile on a win only, and the two buttons
 * reload the game scene. The level number noted in Show lets a retry undo the advance that PayOut
 * made.
 */
#include "src/game/UIInterimResult.h"

#include "engine/tween/CounterText.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/foundation/TavrinExtensions.h"
#include "src/game/GameFeedback.h"
#include "src/game/GameManager.h"
#include "src/player/UserData.h"

namespace ropemaze {

void UIInterimResult::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("rct_panel", rct_panel);
    v("txt_result", txt_result);
    v("txt_reward", txt_reward);
    v("btn_retry", btn_retry);
    v("btn_next", btn_next);
}

void UIInterimResult::OnCreate() {
    if (engine::Button* b = btn_retry.Get()) {
        b->onClick.AddListener([this] { OnClickRetry(); });
        // Read before Show can overwrite it: a loss sets x to 0 and keeps only y, so a win needs
        // the stored place.
        if (auto* rect = b->Owner().GetComponent<engine::RectTransform>())
            retryPlace_ = rect->AnchoredPosition();
    }
    if (engine::Button* b = btn_next.Get()) b->onClick.AddListener([this] { OnClickNext(); });
}

void UIInterimResult::Show(bool isWin, int32_t coinReward) {
    shown_ = true;
    isWin_ = isWin;
    coinReward_ = coinReward;
    // Copied now because PayOut moves the profile on. Levels count from 0, so a stored 4 reads
    // "Level 5 complete!".
    playedLevel_ = UserData::Instance().CurrentLevel;
    Owner().SetActive(true);
    if (engine::Text* t = txt_result.Get())
        t->SetText(isWin ? "Level " + std::to_string(playedLevel_ + 1) + " complete!"
                         : "Caught by a trap!");
    if (engine::Text* t = txt_reward.Get())
        t->SetText(isWin ? "+" + std::to_string(coinReward) + " coins" : "Try again");
    if (engine::Button* b = btn_next.Get()) b->Owner().SetActive(isWin);
    // Alone on a loss, the retry button moves to the middle of the panel.
    if (engine::Button* b = btn_retry.Get())
        if (auto* rect = b->Owner().GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition(isWin ? retryPlace_ : engine::Vector2{0, retryPlace_.y});
    TavrinExtensions::DoOpen(rct_panel.Get());
    GameFeedback::PlayUISFX(isWin ? SFXId::PopupWin : SFXId::PopupLose);

    // The callback may run after the panel is gone, so it goes through a Ref and then pays
    // nothing.
    engine::Ref<UIInterimResult> self(this);
    auto payOut = [self] {
        if (UIInterimResult* panel = self.Get()) panel->PayOut();
    };
    if (GameManager* gm = GameManager::Instance())
        gm->TryShowInter(payOut);
    else
        payOut();
}

void UIInterimResult::PayOut() {
    // Nothing resets paid_, so a repeated callback cannot pay the same win twice.
    if (paid_ || !isWin_) return;
    paid_ = true;
    UserData& profile = UserData::Instance();
    // The gold goes in before the level is finished, so that the immediate save includes it.
    profile.IncreaseGold(coinReward_);
    profile.FinishCurrentLevel();  // moves on to the next level and saves at once
    // The level's counter does not follow the profile by itself; show the paid total there.
    if (GameManager* gm = GameManager::Instance())
        if (engine::Text* t = gm->txt_currentGold.Get()) {
            // A count still running on this text would write over the total set next.
            engine::Tween::KillTarget(*t);
            t->SetText(engine::CounterText(profile.currentGold, true));
        }
}

void UIInterimResult::OnClickRetry() {
    GameFeedback::PlayUISFX(SFXId::ButtonGenericClick);
    UserData& profile = UserData::Instance();
    // After a win the profile has moved on; playing the same level again goes back to it.
    if (profile.CurrentLevel != playedLevel_) {
        profile.CurrentLevel = playedLevel_;
        profile.Save(false);
    }
    GameFeedback::LoadScene("GameScene");
}

// Leaves the profile alone, since the advance is PayOut's work.
void UIInterimResult::OnClickNext() {
    GameFeedback::PlayUISFX(SFXId::ButtonGenericClick);
    GameFeedback::LoadScene("GameScene");
}

}  // namespace ropemaze
