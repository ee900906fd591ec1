// The end-of-level popup's sequences: the win and lose panels, the unlock panel's counters,
// the coin flight that pays the reward, and the two figures in their end pose.

#include "engine/camera/Screen.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/foundation/TavrinExtensions.h"
#include "src/game/model/CollectionItemConfig.h"
#include "src/game/model/GameConfig.h"
#include "src/game/model/GameResouces.h"
#include "src/game/model/MazeRunnerDogPrefab.h"
#include "src/player/UserData.h"
#include "src/services/ButtonVideoReward.h"
#include "src/ui/ILevelEndActions.h"
#include "src/ui/PopupEndGame.h"
#include "src/ui/UIBlink.h"
#include "src/ui/UICollectEffect.h"
#include "src/ui/UIControls.h"
#include "src/ui/UIFigure.h"

namespace ropemaze {

namespace {

using engine::Sequence;
using engine::Tween;

// A null widget gives a null rectangle, so callers can pass an unset reference's Get() straight
// in.
engine::RectTransform* RectOf(const engine::Component* widget) {
    return widget ? engine::RectTransform::Of(widget->Owner()) : nullptr;
}

void Hide(const engine::Component* widget) {
    if (widget) widget->Owner().SetActive(false);
}

// A counter on a label, shown with thousands separators.
Tween CountLabel(engine::Text* label, int from, int to, float seconds) {
    // The setter runs on later frames, when the label may already be destroyed. It therefore holds
    // a Ref and looks the label up at each step, where a raw pointer could dangle.
    engine::Ref<engine::Text> ref(label);
    return Tween::Counter(
        label,
        [ref](const std::string& s) {
            if (engine::Text* t = ref.Get()) t->SetText(s);
        },
        from, to, seconds, true);
}

// Where a widget shows, as fractions of the screen (the interface is laid out in pixels).
engine::Vector2 ViewportOf(const engine::Component& widget) {
    // Pixel position over screen size: x = 270 on a screen 1080 wide gives 0.25.
    const engine::Vector3 p = widget.GetTransform().Position();
    return {p.x / static_cast<float>(engine::Screen::Width()),
            p.y / static_cast<float>(engine::Screen::Height())};
}

}  // namespace

// Returns the win panel's sequence: the panel opens, the meter starts, and the no-thanks button
// appears kButtonDelay seconds after that. The callbacks reach the popup through a Ref, because a
// scene change may destroy it while the sequence is still waiting.
Sequence PopupEndGame::AnimShowWin() {
    // Hidden before the panel opens, so the button can't be seen or pressed until the delayed
    // callback brings it back.
    Hide(btn_NoThanks.Get());
    if (engine::Text* t = txt_resultReward.Get()) t->SetText("+" + std::to_string(levelReward_));
    engine::Ref<PopupEndGame> self(this);
    Sequence s = Sequence::Create();
    s.Append(TavrinExtensions::DoOpen(rct_panelResultWin.Get()));
    s.AppendCallback([self] {
        if (PopupEndGame* popup = self.Get()) popup->StartMeter();
    });
    s.AppendInterval(kButtonDelay);
    s.AppendCallback([self] {
        PopupEndGame* popup = self.Get();
        // Once the popup is leaving, the button stays hidden, so no second way out is offered
        // during the coin flight.
        if (!popup || popup->leaving_) return;
        if (engine::Button* b = popup->btn_NoThanks.Get()) b->Owner().SetActive(true);
        UIBlink::Start(popup->img_RewardMetterNoThanks.Get());
    });
    return s;
}

// Follows the win sequence without the meter: try-again is hidden first and returns 3 s after the
// panel has opened, unless the popup is already leaving.
Sequence PopupEndGame::AnimShowLose() {
    Hide(btn_tryAgain.Get());
    engine::Ref<PopupEndGame> self(this);
    Sequence s = Sequence::Create();
    s.Append(TavrinExtensions::DoOpen(rct_panelResultLose.Get()));
    s.AppendInterval(kButtonDelay);
    s.AppendCallback([self] {
        PopupEndGame* popup = self.Get();
        if (!popup || popup->leaving_) return;
        if (engine::Button* b = popup->btn_tryAgain.Get()) b->Owner().SetActive(true);
        UIBlink::Start(popup->img_tryAgain.Get());
    });
    return s;
}

// Plays opening, 1 s pause, 2 s of counting and another 1 s pause, then branches. A completed item
// leaves the panel open with its two buttons; an unfinished one closes it and continues in
// OnPanelUnlockClose. The progress fields must be set before the call, since they are read while
// the sequence is built.
Sequence PopupEndGame::AnimShowUnlock() {
    Hide(btn_UnlockFree.Get());
    Hide(btn_UnlockNoThanks.Get());
    // progressNext is a fraction, whereas countFrom and countTo are percentages: 0.6 fills the
    // picture to 60% and takes the closing branch, 1.0 takes the claim branch.
    const bool completes = progressNext >= 1.0f;
    if (completes) TavrinExtensions::DoClose(RectOf(img_itemOutlineResult.Get()));

    engine::Ref<PopupEndGame> self(this);
    Sequence s = Sequence::Create();
    s.Append(TavrinExtensions::DoOpen(rct_panelUnlockItems.Get()));
    s.AppendInterval(1.0f);
    // Four animations of 2 s together: both percentages count, both pictures fill.
    Sequence counters = Sequence::Create();
    // This interval gives the group its 2 s length even when every label and picture is unset. The
    // tweens are inserted at 0 to run beside it; appended, they would play one after another.
    counters.AppendInterval(kCounterSeconds);
    counters.InsertCallback(0, [] { PlayUISound(SFXId::SFXItemCounter, kCounterSeconds); });
    for (engine::Text* t : {txt_unlockProgress.Get(), txt_unlockProgressResult.Get()})
        if (t) counters.Insert(0, CountLabel(t, countFrom, countTo, kCounterSeconds));
    for (engine::Image* fill : {img_itemProgressUnlock.Get(), img_itemProgressResult.Get()})
        if (fill) counters.Insert(0, Tween::Fill(*fill, progressNext, kCounterSeconds));
    s.Append(counters);
    if (completes) {
        s.AppendInterval(1.0f);
        s.AppendCallback([self] {
            PopupEndGame* popup = self.Get();
            if (!popup) return;
            // The percentage gives way to the free-unlock button, and the refusal follows a second
            // later.
            TavrinExtensions::DoClose(RectOf(popup->txt_unlockProgress.Get()));
            TavrinExtensions::DoOpen(RectOf(popup->btn_UnlockFree.Get()));
        });
        s.AppendInterval(1.0f);
        s.AppendCallback([self] {
            PopupEndGame* popup = self.Get();
            if (!popup) return;
            TavrinExtensions::DoOpen(RectOf(popup->btn_UnlockNoThanks.Get()), [self] {
                if (PopupEndGame* p = self.Get()) UIBlink::Start(p->img_UnlockNothanks.Get());
            });
        });
    } else {
        s.AppendInterval(1.0f);
        s.AppendCallback([self] {
            PopupEndGame* popup = self.Get();
            if (!popup) return;
            // The close starts from a callback, so this sequence can finish before the panel has
            // closed. The next step therefore hangs on the close's own completion, not on the end
            // of the sequence.
            TavrinExtensions::DoClose(popup->rct_panelUnlockItems.Get(), [self] {
                if (PopupEndGame* p = self.Get()) p->OnPanelUnlockClose();
            });
        });
    }
    return s;
}

Sequence PopupEndGame::AnimCountCoin() {
    Sequence s = Sequence::Create();
    UICollectEffect* effect = UICollectEffect::Instance();
    engine::Text* from = txt_resultReward.Get();
    engine::Text* to = txt_currentCoin.Get();
    // With no reward, no effect or a missing label, the empty sequence is returned, so a caller
    // can still chain onto it without waiting.
    if (coinRewardTotal <= 0 || !effect || !from || !to) return s;

    const GameConfig* config = GameConfig::Instance();
    // The number of coins is only for show; the sum on the label comes from coinRewardTotal,
    // whatever number is drawn.
    const int coins = engine::Random::Range(10, 15);
    engine::Ref<PopupEndGame> self(this);
    // Copied by value, so the callbacks keep this payment's figure even if the field changes
    // during the flight.
    const int32_t total = coinRewardTotal;
    Sequence flight = effect->Show(
        ViewportOf(*from), ViewportOf(*to), config ? config->CoinIcon.Get() : nullptr, coins,
        [self, total] {
            PopupEndGame* popup = self.Get();
            engine::Text* label = popup ? popup->txt_resultReward.Get() : nullptr;
            if (!label) return;
            engine::Ref<engine::Text> ref(label);
            // The reward label runs from the total down to 0 in one second, for example 50 to 0,
            // and closes when it gets there. Unscaled time keeps it moving while the game's time
            // scale is zero.
            CountLabel(label, total, 0, 1.0f).SetUnscaled().OnComplete([ref] {
                if (engine::Text* t = ref.Get()) TavrinExtensions::DoClose(RectOf(t));
            });
        },
        [self, total](int) {
            PopupEndGame* popup = self.Get();
            engine::Text* balance = popup ? popup->txt_currentCoin.Get() : nullptr;
            if (!balance) return;
            // Stops a tween still running on the balance label, which would otherwise overwrite
            // the figure set below on its next step.
            engine::Tween::KillTarget(*balance);
            // The balance is read from the profile, not added up coin by coin, so the reward must
            // be credited before the flight for it to show here.
            const int32_t gold = UserData::Instance().currentGold;
            balance->SetText(std::to_string(gold));
            engine::Log::Error(std::to_string(total) + " soos tieenf nhan them,");
            engine::Log::Error(std::to_string(gold) + " soos tieenf dang co,");
            PlayUISound(SFXId::SFXCoinIncrease, 1.0f);
        });
    s.Append(flight);
    // The popup is the sequence's target, so the flight can be stopped through it.
    s.SetUnscaled().SetTarget(this);
    return s;
}

// Can be called again: the old figures are destroyed before new ones are stood up. game_ and
// gameWin must be set first, as they decide the character and the pose.
void PopupEndGame::LoadSkins() {
    if (engine::SceneObject* old = go_char.Get()) old->Destroy();
    if (engine::SceneObject* old = go_dog.Get()) old->Destroy();
    go_char = nullptr;
    go_dog = nullptr;

    // With a level controller the figure is the character actually played; without one it is the
    // last character reached at the profile's current level.
    const CollectionItemConfig* character =
        game_ ? game_->PlayedCharacterConfig()
              : GameResouces::Instance().GetLastReachedConfig(CollectionItemType::Character,
                                                              UserData::Instance().CurrentLevel);
    go_char = StandFigureAt(character, rct_CharacterPosition.Get());
    go_dog = StandFigureAt(EquippedDogConfig(), rct_DogPosition.Get());
    // Either figure may be null, and one without this component is left as it was stood up.
    for (engine::SceneObject* figure : {go_char.Get(), go_dog.Get()})
        if (figure)
            if (auto* skin = figure->GetComponent<MazeRunnerDogPrefab>())
                skin->PlayAnimUIEnd(gameWin);
}

}  // namespace ropemaze
