/*
 * Carries the player from a finished level to the next scene. Show records the result, picks the
 * collectible in progress, starts the opening animations and saves a win, while the reward step
 * waits for the interstitial. That step pays the base coins, and a successful advert on the
 * meter's button can multiply them afterwards. The ways out share the flag leaving_, so the first
 * one taken shuts out the others, and they change scene through Loader. Steps that finish later,
 * after an advert or an animation, reach the popup through a checked reference.
 */
#include "src/ui/PopupEndGame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/audio/AudioManager.h"
#include "src/foundation/TavrinExtensions.h"
#include "src/game/model/CollectionItemConfig.h"
#include "src/player/UserData.h"
#include "src/services/ButtonVideoReward.h"
#include "src/ui/ILevelEndActions.h"
#include "src/ui/Loader.h"
#include "src/ui/UIControls.h"
#include "src/ui/UIPopupCollections.h"
#include "src/ui/UIPopupMoreCoins.h"

namespace ropemaze {

namespace {

void SetVisible(engine::SceneObject* object, bool visible) {
    if (object) object->SetActive(visible);
}

// For a widget, the object that carries it is switched. An empty reference is passed over, so
// callers need no check of their own.
template <class W>
void SetVisible(const engine::Ref<W>& widget, bool visible) {
    if (W* w = widget.Get()) w->Owner().SetActive(visible);
}

void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->SetText(text);
}

void SetPicture(const engine::Ref<engine::Image>& image, engine::Sprite* sprite) {
    if (engine::Image* i = image.Get()) i->SetSprite(sprite);
}

void SetFill(const engine::Ref<engine::Image>& image, float fill) {
    if (engine::Image* i = image.Get()) i->SetFillAmount(fill);
}

}  // namespace

void PopupEndGame::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("rct_panelReward", rct_panelReward);
    v("btn_home", btn_home);
    v("btn_removeAds", btn_removeAds);
    v("btn_ItemCollections", btn_ItemCollections);
    v("btn_moreCoins", btn_moreCoins);
    v("txt_currentCoin", txt_currentCoin);
    v("popupCoins", popupCoins);
    v("rct_CharacterPosition", rct_CharacterPosition);
    v("rct_DogPosition", rct_DogPosition);
    v("rct_panelResultWin", rct_panelResultWin);
    v("txt_resultReward", txt_resultReward);
    v("txt_resultRewardAds", txt_resultRewardAds);
    v("btn_RewardMetter", btn_RewardMetter);
    v("btn_NoThanks", btn_NoThanks);
    v("img_RewardMetterNoThanks", img_RewardMetterNoThanks);
    v("rct_txtBonusParent", rct_txtBonusParent);
    v("sld_bonusMetter", sld_bonusMetter);
    v("go_metter", go_metter);
    v("sliderMoveDuration", sliderMoveDuration);
    v("img_itemOutlineResult", img_itemOutlineResult);
    v("img_itemBgResult", img_itemBgResult);
    v("img_itemProgressResult", img_itemProgressResult);
    v("txt_unlockProgressResult", txt_unlockProgressResult);
    v("rct_panelResultLose", rct_panelResultLose);
    v("btn_tryAgain", btn_tryAgain);
    v("img_tryAgain", img_tryAgain);
    v("btn_skipLevel", btn_skipLevel);
    v("rct_panelUnlockItems", rct_panelUnlockItems);
    v("img_itemOutlineUnlock", img_itemOutlineUnlock);
    v("img_itemBgUnlock", img_itemBgUnlock);
    v("img_itemProgressUnlock", img_itemProgressUnlock);
    v("txt_unlockProgress", txt_unlockProgress);
    v("btn_UnlockFree", btn_UnlockFree);
    v("btn_UnlockNoThanks", btn_UnlockNoThanks);
    v("img_UnlockNothanks", img_UnlockNothanks);
    v("animCoinFlyCount", animCoinFlyCount);
    v("animCoinBonusFlyCount", animCoinBonusFlyCount);
}

void PopupEndGame::OnCreate() {
    // The label list is rebuilt from the children each time, so their order in the template
    // decides which multiplier each one shows. That order has to match the sections of the meter,
    // because MultiplierAt picks from the same array by position.
    txt_xBonus.clear();
    if (engine::RectTransform* parent = rct_txtBonusParent.Get()) {
        std::vector<engine::Text*> labels;
        parent->Owner().GetComponentsInChildren<engine::Text>(labels, true);
        for (engine::Text* label : labels) txt_xBonus.emplace_back(label);
    }
    // Stops at the shorter of the two lists; a surplus label keeps the text it had.
    for (size_t i = 0; i < txt_xBonus.size() && i < kBonusMultipliers.size(); ++i)
        SetLabel(txt_xBonus[i], "x" + std::to_string(kBonusMultipliers[i]));

    BindClick(btn_NoThanks, [this] { OnClickNoThanks(); });
    BindClick(btn_RewardMetter, [this] { OnClickButtonReward(); });
    BindClick(btn_moreCoins, [this] { OnClickMoreCoins(); });
    BindClick(btn_UnlockNoThanks, [this] { OnClickUnlockNoThanks(); });
    BindClick(btn_ItemCollections, [this] { OnClickItemCollections(); });
    BindClick(btn_home, [this] { OnClickHome(); });
    BindClick(btn_tryAgain, [this] { OnClickTryAgain(); });
    // Bound before the buttons' own advert handlers (at their start), so a tap on the bonus
    // stops the meter before its advert shows.
    if (ButtonVideoReward* b = btn_RewardMetter.Get())
        b->OnSuccess.AddListener([this] { OnRewardBonusSuccess(); });
    if (ButtonVideoReward* b = btn_skipLevel.Get())
        b->OnSuccess.AddListener([this] { OnSkipLevelSuccess(); });
    if (ButtonVideoReward* b = btn_UnlockFree.Get())
        b->OnSuccess.AddListener([this] { OnUnlockFreeSuccess(); });
    // The handler captures a bare this, so OnDestroy must give the token back before the popup
    // goes.
    collectionToken_ =
        UserData::OnCollectionItemChange.Subscribe([this] { OnCollectionItemChange(); });
    subscribed_ = true;
}

void PopupEndGame::OnDestroy() {
    if (subscribed_) UserData::OnCollectionItemChange.Unsubscribe(collectionToken_);
    subscribed_ = false;
}

// Cuts the meter's range of 0 to 1 into fifths: 0.5 gives floor(2.5) = 2, the third entry. The far
// end, 1.0, gives 5, and the clamp holds it to the last entry, so the full meter needs no special
// case.
int32_t PopupEndGame::MultiplierAt(float sliderValue) {
    const int last = static_cast<int>(kBonusMultipliers.size()) - 1;
    const int index = std::clamp(static_cast<int>(std::floor(sliderValue * 5)), 0, last);
    return kBonusMultipliers[static_cast<size_t>(index)];
}

// Follows the meter frame by frame. Once a tap has paused the meter the slider stands still, so
// this keeps arriving at the multiplier that was tapped.
void PopupEndGame::OnUpdate() {
    if (engine::Slider* slider = sld_bonusMetter.Get())
        rewardBonusMultiplier = MultiplierAt(slider->Value());
    SetLabel(txt_resultRewardAds, "+" + std::to_string(coinRewardLevel * rewardBonusMultiplier));
}

// Null in two cases: no item is in progress, or the profile has no record of it yet. Show tells
// them apart by testing unlockingItem first, and counts the second as still collecting.
ItemCollectionDataUser* PopupEndGame::unlockingDataUser() const {
    if (!unlockingItem) return nullptr;
    return UserData::Instance().FindItem(CollectionItemType::CharacterItem, unlockingItem->ItemId);
}

void PopupEndGame::Show(bool isWin, int32_t coinReward, ILevelEndActions* game) {
    game_ = game;
    shown_ = true;
    gameWin = isWin;
    // The reward label reads the level's own reward from the start, whenever the reward
    // step runs.
    coinRewardTotal = coinRewardLevel = 0;
    levelReward_ = coinReward;
    engine::Ref<PopupEndGame> self(this);
    auto rewardStep = [self, isWin, coinReward] {
        if (PopupEndGame* popup = self.Get()) popup->ShowAds(isWin, coinReward);
    };
    // TryShowInter may run the step before it returns, so the zeros and the recorded reward have
    // to be in place by now; clearing them later would wipe out the reward just set.
    if (game_)
        game_->TryShowInter(rewardStep);
    else
        rewardStep();
    engine::Log::Error("log event quảng cáo");

    Owner().SetActive(true);
    SetVisible(btn_home, false);
    LoadSkins();
    // Reads CurrentLevel and the item's stored progress, so it has to come before
    // FinishCurrentLevel at the end of this method changes the profile.
    ChooseUnlockingItem();
    SetVisible(rct_panelResultWin, false);
    SetVisible(rct_panelResultLose, false);
    SetVisible(rct_panelUnlockItems, false);

    UserData& profile = UserData::Instance();
    // Only an item still being collected (or not recorded yet) takes this win's progress:
    // one already complete, such as the last item on the levels past it, would count to 100 %
    // and offer a claim again that the win does not give.
    const ItemCollectionDataUser* record = unlockingDataUser();
    const bool collecting =
        unlockingItem && (!record || record->Status == CollectionItemStatus::Unlocking);
    // Replaying an earlier level offers no item: with MaxLevel 7, a win at index 3 skips the
    // unlock panel. The comparison also needs the levels as they were before FinishCurrentLevel.
    const bool unlockPanel = isWin && profile.CurrentLevel == profile.MaxLevel && collecting;
    engine::Sequence main = engine::Sequence::Create();
    main.Append(TavrinExtensions::DoOpen(rct_panelReward.Get()));
    main.Append(isWin ? AnimShowWin() : AnimShowLose());
    if (unlockPanel) {
        // Joined, not appended, so it plays alongside the result animation instead of after it.
        main.Join(AnimShowUnlock());
    } else {
        SetVisible(img_itemOutlineResult, false);
        // There is no unlock panel whose closing would bring in the home button, so that step is
        // taken directly.
        OnPanelUnlockClose();
    }
    // Unscaled time lets the popup open even while the game's time scale is 0.
    main.SetUnscaled().SetTarget(this);
    if (isWin) profile.FinishCurrentLevel();  // saved at once, before any advert can show
}

// Sets up the item's display at its progress before this win and works out where the win takes it.
// Without an item in progress the pictures are cleared and the progress starts from 0.
void PopupEndGame::ChooseUnlockingItem() {
    UserData& profile = UserData::Instance();
    const UserData::ItemProgressPair pair = UserData::CharacterItemInProgress(profile.CurrentLevel);
    unlockingItem = pair.inProgress;
    const ItemCollectionDataUser* record = unlockingDataUser();
    const float progress = record ? record->UnlockProgress : 0.0f;
    // Each win adds an equal share of the gap: stored progress 0.5 with a gap of 4 gives 0.75, so
    // the count runs from 50 to 75. Percentages round up, so a third reads 34, and the cap keeps
    // an overshoot from going past 100.
    progressNext = progress + 1.0f / static_cast<float>(pair.Gap());
    countFrom = static_cast<int32_t>(std::ceil(progress * 100));
    countTo = std::min(100, static_cast<int32_t>(std::ceil(progressNext * 100)));
    SetLabel(txt_unlockProgress, std::to_string(countFrom));
    SetLabel(txt_unlockProgressResult, std::to_string(countFrom));
    SetFill(img_itemProgressUnlock, progress);
    SetFill(img_itemProgressResult, progress);
    engine::Sprite* item = unlockingItem ? unlockingItem->spr_item.Get() : nullptr;
    engine::Sprite* outline = unlockingItem ? unlockingItem->OutlineOrItemSprite() : nullptr;
    SetPicture(img_itemOutlineResult, outline);
    SetPicture(img_itemOutlineUnlock, outline);
    // The backgrounds and the progress images share one sprite; the fill amounts set above are
    // what make the progress images show just a part of it.
    for (const auto* image :
         {&img_itemBgResult, &img_itemBgUnlock, &img_itemProgressResult, &img_itemProgressUnlock})
        SetPicture(*image, item);
}

// The reward step, run after the interstitial or straight away. The balance is noted and shown
// before IncreaseGold, so coinCountFrom holds the figure without the reward. A loss sets the
// reward figures too but adds no gold.
void PopupEndGame::ShowAds(bool isWin, int32_t coinReward) {
    if (AudioManager* audio = AudioManager::Instance()) audio->EndGamePopup(isWin);
    gameWin = isWin;
    UserData& profile = UserData::Instance();
    coinCountFrom = profile.currentGold;
    SetLabel(txt_currentCoin, std::to_string(coinCountFrom));
    coinRewardTotal = coinRewardLevel = coinReward;
    if (isWin) profile.IncreaseGold(coinReward);
}

// Sweeps from 0 to 1 and back without end, each way taking sliderMoveDuration. The handle is kept
// so that a tap on the bonus button can pause the sweep.
void PopupEndGame::StartMeter() {
    engine::Slider* slider = sld_bonusMetter.Get();
    if (!slider) return;
    slider->SetValueWithoutNotify(0);
    MetterAnim = engine::Tween::Slide(*slider, 1, sliderMoveDuration)
                     .SetEase(engine::Ease::Linear)
                     .SetLoops(-1, engine::LoopType::Yoyo)
                     .SetUnscaled();
}

// Brings in the home button. Show calls it when there is no unlock panel; otherwise it waits for
// that panel to close, whether the item was claimed or declined.
void PopupEndGame::OnPanelUnlockClose() {
    TavrinExtensions::DoOpen(btn_home ? engine::RectTransform::Of(btn_home->Owner()) : nullptr);
}

// --- buttons ------------------------------------------------------------------------------

void PopupEndGame::OnClickNoThanks() {
    // Once any way out has been taken, a second tap or a late advert result must not pay again or
    // start another scene change.
    if (leaving_) return;
    SetVisible(btn_NoThanks, false);
    SetVisible(btn_RewardMetter, false);
    SetVisible(go_metter.Get(), false);
    PayAndLeave();
    PlayUISound(SFXId::ButtonGenericClick);
}

void PopupEndGame::OnClickButtonReward() {
    // Paused first and read afterwards, so the multiplier is the one at which the meter stopped.
    // No gold moves here; that waits for OnRewardBonusSuccess.
    MetterAnim.Pause();
    if (engine::Slider* slider = sld_bonusMetter.Get())
        rewardBonusMultiplier = MultiplierAt(slider->Value());
    PlayUISound(SFXId::ButtonGenericClick);
}

void PopupEndGame::OnRewardBonusSuccess() {
    if (leaving_) return;
    // The total replaces the base reward, it does not come on top: 50 coins at x3 make 150, and as
    // 50 are already paid, 100 are added.
    coinRewardTotal = rewardBonusMultiplier * coinRewardLevel;
    SetLabel(txt_resultReward, "+" + std::to_string(coinRewardTotal));
    // The base was paid in the reward step.
    UserData::Instance().IncreaseGold(coinRewardTotal - coinRewardLevel);
    SetVisible(btn_NoThanks, false);
    SetVisible(btn_RewardMetter, false);
    PayAndLeave();
}

// Sets the flag first, then lets three steps follow one another: the coin count, the game-start
// audio with a pause of two seconds, and the scene change. The profile already holds the gold, so
// the count is display only.
void PopupEndGame::PayAndLeave() {
    leaving_ = true;
    engine::Ref<PopupEndGame> self(this);
    AnimCountCoin().OnComplete([self] {
        if (AudioManager* audio = AudioManager::Instance()) audio->OnGameStart();
        // Unscaled, so a stopped game clock cannot hold the player on this popup.
        engine::Tween::DelayedCall(2.0f, [self] {
            if (PopupEndGame* popup = self.Get()) popup->LoadGameScene();
        }).SetUnscaled();
    });
}

void PopupEndGame::LoadGameScene() {
    Loader::ChangeScene("GameScene");
}

void PopupEndGame::OnClickTryAgain() {
    if (leaving_) return;
    leaving_ = true;
    SetVisible(btn_tryAgain, false);
    if (AudioManager* audio = AudioManager::Instance()) audio->OnGameStart();
    LoadGameScene();  // nothing advanced: the same level again
    PlayUISound(SFXId::ButtonGenericClick);
}

void PopupEndGame::OnSkipLevelSuccess() {
    if (leaving_) return;
    leaving_ = true;
    // A skipped level is finished in the profile just like a won one, but no coins are paid. This
    // has to come before the scene change, so that the scene loads with the updated profile.
    UserData::Instance().FinishCurrentLevel();
    LoadGameScene();
    PlayUISound(SFXId::ButtonGenericClick);
}

void PopupEndGame::OnUnlockFreeSuccess() {
    // The item is claimed before the panel starts to close, so ownership does not depend on the
    // animation reaching its end.
    if (unlockingItem)
        UserData::Instance().OwnItemCollection(CollectionItemType::CharacterItem,
                                               unlockingItem->ItemId);
    engine::Ref<PopupEndGame> self(this);
    TavrinExtensions::DoClose(rct_panelUnlockItems.Get(), [self] {
        if (PopupEndGame* popup = self.Get()) popup->OnPanelUnlockClose();
    });
}

void PopupEndGame::OnClickUnlockNoThanks() {
    // Both buttons go first, so neither can be tapped while the panel closes. Declining itself
    // changes nothing in the profile.
    SetVisible(btn_UnlockNoThanks, false);
    SetVisible(btn_UnlockFree, false);
    engine::Ref<PopupEndGame> self(this);
    TavrinExtensions::DoClose(rct_panelUnlockItems.Get(), [self] {
        if (PopupEndGame* popup = self.Get()) popup->OnPanelUnlockClose();
    });
    PlayUISound(SFXId::ButtonGenericBack);
}

// Leaves without the coin count or its pause. The base reward does not depend on them, since
// ShowAds pays it.
void PopupEndGame::OnClickHome() {
    if (leaving_) return;
    leaving_ = true;
    Loader::ChangeScene("HomeScene");
    PlayUISound(SFXId::ButtonGenericClick);
}

void PopupEndGame::OnClickItemCollections() {
    // Show accepts a null game, so there may be no collections popup to open; the tap then just
    // clicks.
    if (UIPopupCollections* popup = game_ ? game_->CollectionsPopup() : nullptr)
        popup->ShowTab(CollectionItemType::CharacterItem);
    PlayUISound(SFXId::ButtonGenericClick);
}

void PopupEndGame::OnClickMoreCoins() {
    if (UIPopupMoreCoins* popup = popupCoins.Get()) popup->Show();
    PlayUISound(SFXId::ButtonGenericClick);
}

void PopupEndGame::OnCollectionItemChange() {
    // Changes that come before the first Show are ignored, because Show loads the skins itself.
    if (shown_) LoadSkins();
}

}  // namespace ropemaze
