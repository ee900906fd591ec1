#pragma once
// The screen that closes every level: a win or a lose panel over the level, the level's coin
// reward paid with a coin flight to the balance, a swinging bonus meter that multiplies the
// reward for a rewarded advert, the progress of the character item being collected (with a
// claim when this win completes it), and the two equipped figures in their win or lose pose.
// Every way out loads a scene: the next level, the same one again, or home.
//
// Order of a Show: the interstitial is asked for first and the reward is paid when it is
// over; the panels animate meanwhile; a win is written to the profile (and saved) at once,
// so quitting while the advert shows keeps it.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "src/foundation/Event.h"
#include "src/ui/UIPopup.h"

namespace engine {
class Button;
class Graphic;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

namespace ropemaze {

class ButtonVideoReward;
class CollectionItemConfig;
class ILevelEndActions;
class UIPopupMoreCoins;
struct ItemCollectionDataUser;

class PopupEndGame : public UIPopup {
    ENGINE_TYPE(PopupEndGame)
public:
    static constexpr std::array<int32_t, 5> kBonusMultipliers{2, 3, 5, 3, 2};
    static constexpr float kButtonDelay = 3.0f;     // the way on shows after the panel has opened
    static constexpr float kCounterSeconds = 2.0f;  // the item progress counting up

    // Reward panel (always shown).
    engine::Ref<engine::RectTransform> rct_panelReward;
    engine::Ref<engine::Button> btn_home;
    engine::Ref<engine::Button> btn_removeAds;
    engine::Ref<engine::Button> btn_ItemCollections;
    engine::Ref<engine::Button> btn_moreCoins;
    engine::Ref<engine::Text> txt_currentCoin;
    engine::Ref<UIPopupMoreCoins> popupCoins;
    engine::Ref<engine::RectTransform> rct_CharacterPosition;
    engine::Ref<engine::RectTransform> rct_DogPosition;
    // Win panel.
    engine::Ref<engine::RectTransform> rct_panelResultWin;
    engine::Ref<engine::Text> txt_resultReward;
    engine::Ref<engine::Text> txt_resultRewardAds;
    engine::Ref<ButtonVideoReward> btn_RewardMetter;  // the bonus, for a rewarded advert
    engine::Ref<engine::Button> btn_NoThanks;
    engine::Ref<engine::Text> img_RewardMetterNoThanks;
    engine::Ref<engine::RectTransform> rct_txtBonusParent;
    engine::Ref<engine::Slider> sld_bonusMetter;
    engine::Ref<engine::SceneObject> go_metter;
    float sliderMoveDuration = 1;  // seconds of one sweep of the meter
    engine::Ref<engine::Image> img_itemOutlineResult;
    engine::Ref<engine::Image> img_itemBgResult;
    engine::Ref<engine::Image> img_itemProgressResult;
    engine::Ref<engine::Text> txt_unlockProgressResult;
    // Lose panel.
    engine::Ref<engine::RectTransform> rct_panelResultLose;
    engine::Ref<engine::Button> btn_tryAgain;
    engine::Ref<engine::Text> img_tryAgain;
    engine::Ref<ButtonVideoReward> btn_skipLevel;  // the next level, for a rewarded advert
    // Unlock panel.
    engine::Ref<engine::RectTransform> rct_panelUnlockItems;
    engine::Ref<engine::Image> img_itemOutlineUnlock;
    engine::Ref<engine::Image> img_itemBgUnlock;
    engine::Ref<engine::Image> img_itemProgressUnlock;
    engine::Ref<engine::Text> txt_unlockProgress;
    engine::Ref<ButtonVideoReward> btn_UnlockFree;  // the item, for a rewarded advert
    engine::Ref<engine::Button> btn_UnlockNoThanks;
    engine::Ref<engine::Graphic> img_UnlockNothanks;  // the no-thanks label

    // --- state ------------------------------------------------------------------------------
    std::vector<engine::Ref<engine::Text>> txt_xBonus;  // the multiplier labels, in order
    int32_t rewardBonusMultiplier = kBonusMultipliers[0];
    int32_t countFrom = 0;  // item progress in percent before and after this win
    int32_t countTo = 0;
    float progressNext = 0;
    int32_t coinCountFrom = 0;
    int32_t coinRewardLevel = 0;
    int32_t coinRewardTotal = 0;
    bool gameWin = false;
    engine::Ref<engine::SceneObject> go_char;
    engine::Ref<engine::SceneObject> go_dog;
    engine::Tween MetterAnim;
    const CollectionItemConfig* unlockingItem = nullptr;

    // --- read from content, used by nothing ------------------------------------------------
    int32_t animCoinFlyCount = 0;
    int32_t animCoinBonusFlyCount = 0;

    void Fields(engine::FieldVisitor& v) override;
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    // Opens the popup for the level just played; `game` is the level's controller (null in a
    // scene without one: no advert, no collections, the equipped character).
    void Show(bool isWin, int32_t coinReward, ILevelEndActions* game);
    bool IsShown() const { return shown_; }
    // The reward step, run when the interstitial is over.
    void ShowAds(bool isWin, int32_t coinReward);
    // The multiplier under a meter value: x2, x3, x5, x3, x2 over fifths of the slider.
    static int32_t MultiplierAt(float sliderValue);

    // The profile's record of the item in progress (null when there is none).
    ItemCollectionDataUser* unlockingDataUser() const;

    // Buttons and advert outcomes.
    void OnClickNoThanks();
    void OnClickButtonReward();
    void OnRewardBonusSuccess();
    void OnClickTryAgain();
    void OnSkipLevelSuccess();
    void OnUnlockFreeSuccess();
    void OnClickUnlockNoThanks();
    void OnClickHome();
    void OnClickItemCollections();
    void OnClickMoreCoins();
    void OnCollectionItemChange();

    // Replaces the figures by the played character and the equipped dog in their end pose.
    void LoadSkins();
    // The coin flight from the reward label to the balance; completes when the last coin
    // has arrived (at once with nothing to pay).
    engine::Sequence AnimCountCoin();

private:
    engine::Sequence AnimShowWin();
    engine::Sequence AnimShowLose();
    engine::Sequence AnimShowUnlock();
    void OnPanelUnlockClose();
    void ChooseUnlockingItem();
    void StartMeter();
    // The coins flown, then the in-level music and the next scene 2 s later.
    void PayAndLeave();
    void LoadGameScene();

    ILevelEndActions* game_ = nullptr;
    int32_t levelReward_ = 0;  // the reward label's figure from the start
    bool shown_ = false;
    bool leaving_ = false;
    Event<>::Token collectionToken_ = 0;
    bool subscribed_ = false;
};

}  // namespace ropemaze
