/*
 * Connects the home screen's widgets to the player's profile and to the popups. Creation fills the
 * labels, binds the buttons and subscribes to gold and collection changes; from then on the
 * profile's events keep the balance, the dot and the background up to date. Starting a level means
 * setting CurrentLevel, where a level button was used, and handing over to Loader, as the game
 * scene is told nothing directly. Destruction gives the subscriptions back.
 */
#include "src/ui/HomeScene.h"

#include <algorithm>

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRaycaster.h"
#include "src/audio/AudioManager.h"
#include "src/game/model/GameConfig.h"
#include "src/player/UserData.h"
#include "src/ui/Loader.h"
#include "src/ui/UIBackgroundPrefab.h"
#include "src/ui/UIButtonLevel.h"
#include "src/ui/UIControls.h"
#include "src/ui/UIPopupCollections.h"
#include "src/ui/UIPopupComingSoon.h"
#include "src/ui/UIPopupListLevel.h"
#include "src/ui/UIPopupMessage.h"
#include "src/ui/UIPopupMoreCoins.h"
#include "src/ui/UIPopupSettings.h"

namespace ropemaze {

// Hands each reference to the visitor under its own name. A new widget needs a line here as well
// as a member, or whatever walks the fields will not know it.
void HomeScene::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("btn_Play", btn_Play);
    v("btn_ListLevel", btn_ListLevel);
    v("btn_itemCollection", btn_itemCollection);
    v("btn_shop", btn_shop);
    v("btn_newGame", btn_newGame);
    v("btn_moreCoins", btn_moreCoins);
    v("btn_settings", btn_settings);
    v("txt_CurrentLevel", txt_CurrentLevel);
    v("txt_currentCoin", txt_currentCoin);
    v("go_notiCollection", go_notiCollection);
    v("popupListLevel", popupListLevel);
    v("popupItemCollection", popupItemCollection);
    v("popupComingSoon", popupComingSoon);
    v("popupMoreCoins", popupMoreCoins);
    v("currentBgPrefab", currentBgPrefab);
    v("popupSettings", popupSettings);
    v("popupMessage", popupMessage);
}

std::string HomeScene::LevelCaption(int32_t levelIndex) {
    return "LEVEL " + std::to_string(levelIndex + 1);
}

void HomeScene::ShowCurrentLevel() {
    if (engine::Text* t = txt_CurrentLevel.Get())
        t->SetText(LevelCaption(UserData::Instance().CurrentLevel));
}

void HomeScene::OnCreate() {
    ShowCurrentLevel();
    BindClick(btn_Play, [this] { OnClickPlay(); });
    BindClick(btn_ListLevel, [this] { OnClickListLevel(); });
    BindClick(btn_itemCollection, [this] { OnClickItemCollection(); });
    BindClick(btn_shop, [this] { OnClickShop(); });
    BindClick(btn_newGame, [this] { OnClickNewGame(); });
    BindClick(btn_moreCoins, [this] { OnClickMoreCoins(); });
    BindClick(btn_settings, [this] { OnClickSettings(); });

    // Both handlers capture a bare this, so the tokens are kept for OnDestroy; a subscription left
    // behind would call into a destroyed screen at the next change.
    goldToken_ = UserData::OnGoldChange.Subscribe(
        [this](int32_t from, int32_t to) { OnUserGoldChange(from, to); });
    collectionToken_ =
        UserData::OnCollectionItemChange.Subscribe([this] { OnCollectionItemChange(); });
    // Marks the tokens as real. A screen destroyed without having been created still holds the
    // initial 0 in both, and OnDestroy then leaves them alone.
    subscribed_ = true;
    ScreenPopups::Register(this);

    if (UIBackgroundPrefab* bg = currentBgPrefab.Get()) bg->LoadCharacterAndDog();
    // Written directly, without the counting animation: the opening balance is not a change, so no
    // event brings it.
    if (engine::Text* t = txt_currentCoin.Get())
        t->SetText(std::to_string(UserData::Instance().currentGold));
    // Called once by hand so that the dot is right before the first change arrives.
    OnCollectionItemChange();
}

void HomeScene::OnStart() {
    GameConfig* config = GameConfig::Instance();
    AudioManager* audio = AudioManager::Instance();
    if (config && audio) audio->FadeMusic(config->music_home.Get(), 1);
}

void HomeScene::OnDestroy() {
    if (subscribed_) {
        UserData::OnCollectionItemChange.Unsubscribe(collectionToken_);
        UserData::OnGoldChange.Unsubscribe(goldToken_);
        subscribed_ = false;
    }
    ScreenPopups::Unregister(this);
    Singleton<HomeScene>::OnDestroy();
}

UIPopupComingSoon* HomeScene::ComingSoonPopup() const {
    return popupComingSoon.Get();
}

// Asks what a real press would meet: the button must be active and interactable, and the topmost
// graphic at its centre must lead back to that same button. A popup or loading screen on top makes
// the ray end elsewhere and the answer false.
bool HomeScene::IsInteractive() const {
    const engine::Button* play = btn_Play.Get();
    if (!play || !play->IsActiveAndEnabled() || !play->IsInteractable()) return false;
    const engine::RectTransform* rect = engine::RectTransform::Of(play->Owner());
    if (!rect) return false;
    engine::Vector3 c[4];
    rect->WorldCorners(c);
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: (100, 200) and (300,
    // 280) give (200, 240).
    const engine::Vector2 centre{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    const engine::Graphic* top = engine::UIRaycaster::RaycastTop(centre);
    return top && engine::UIRaycaster::HandlerFor(top->Owner()) == play;
}

void HomeScene::OnClickPlay() {
    Loader::ChangeScene(kGameScene);
    PlayUISound(SFXId::ButtonGenericClick);
}

void HomeScene::OnClickListLevel() {
    if (UIPopupListLevel* popup = popupListLevel.Get()) popup->Show();
    PlayUISound(SFXId::ButtonGenericClick);
}

void HomeScene::ShowComingSoon() {
    if (UIPopupComingSoon* popup = popupComingSoon.Get()) popup->Show();
    PlayUISound(SFXId::ButtonGenericClick);
}

void HomeScene::OnClickItemCollection() {
    if (UIPopupCollections* popup = popupItemCollection.Get())
        popup->ShowTab(CollectionItemType::CharacterItem);
    PlayUISound(SFXId::ButtonGenericClick);
}

void HomeScene::OnClickShop() {
    ShowComingSoon();
}

void HomeScene::OnClickNewGame() {
    ShowComingSoon();
}

void HomeScene::OnClickMoreCoins() {
    if (UIPopupMoreCoins* popup = popupMoreCoins.Get()) popup->Show();
    PlayUISound(SFXId::ButtonGenericClick);
}

void HomeScene::OnClickSettings() {
    if (UIPopupSettings* popup = popupSettings.Get()) popup->Show();
    PlayUISound(SFXId::ButtonSettings);
}

void HomeScene::OnClickButtonLevel(UIButtonLevel* uIButtonLevel) {
    UserData& profile = UserData::Instance();
    // MaxLevel itself is open: with MaxLevel 4, the button for index 4 starts its level, while
    // index 5 falls through to the click sound.
    if (uIButtonLevel && profile.MaxLevel >= uIButtonLevel->levelIndex) {
        // Not saved here: the level's own start and end save the profile.
        profile.CurrentLevel = uIButtonLevel->levelIndex;
        ShowCurrentLevel();
        Loader::ChangeScene(kGameScene);
    }
    PlayUISound(SFXId::ButtonGenericClick);
}

void HomeScene::OnUserGoldChange(int32_t from, int32_t to) {
    if (engine::Text* t = txt_currentCoin.Get()) {
        // A new change counts on from where the label is; two counters would fight over it.
        engine::Tween::KillTarget(*t);
        // The count lasts two seconds and can outlive the label, so each step writes through a
        // checked reference.
        engine::Ref<engine::Text> label(t);
        engine::Tween::Counter(
            t,
            [label](const std::string& s) {
                if (engine::Text* l = label.Get()) l->SetText(s);
            },
            from, to, kCoinCountSeconds, true);
    }
    PlayUISound(SFXId::SFXCoinIncrease, kCoinCountSeconds);
}

void HomeScene::OnCollectionItemChange() {
    const auto& items = UserData::Instance().ItemCollections;
    // Only the Unlocked status lights the dot; an item still at Unlocking does not. An empty
    // collection gives false, which hides the dot.
    const bool waiting = std::any_of(items.begin(), items.end(), [](const auto& item) {
        return item.Status == CollectionItemStatus::Unlocked;
    });
    if (engine::SceneObject* dot = go_notiCollection.Get()) dot->SetActive(waiting);
    if (UIBackgroundPrefab* bg = currentBgPrefab.Get()) bg->LoadCharacterAndDog();
}

}  // namespace ropemaze
