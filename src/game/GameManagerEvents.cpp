// What happens while a level is in play: coins collected, traps sprung, items brought back,
// and the end of the level.

#include <algorithm>
#include <limits>

#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/WholeNumberText.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "sdk/haptics/Haptics.h"
#include "src/game/GameFeedback.h"
#include "src/game/GameManager.h"
#include "src/game/ObjectCoin.h"
#include "src/game/ObjectTrap.h"
#include "src/game/model/AnimationHash.h"
#include "src/game/model/GameConfig.h"
#include "src/game/model/GameResouces.h"
#include "src/game/model/MazeRunnerDogPrefab.h"
#include "src/player/UserData.h"
#include "src/rope/HandDrag.h"
#include "src/rope/InputController.h"
#include "src/rope/Rope2D.h"
#include "src/services/ZorvoAnalytics.h"
#include "src/ui/PopupEndGame.h"
#include "src/ui/UIPopupUnlock.h"

namespace ropemaze {

namespace {

// Figures can be absent, since loading fills mouth only outside MazeRunner mode, so a missing
// figure or animator is passed over and callers need no checks.
void PlayState(const engine::Ref<MazeRunnerDogPrefab>& figure, int32_t hash) {
    if (MazeRunnerDogPrefab* f = figure.Get())
        if (engine::Animator* a = f->anim.Get()) a->Play(hash);
}

bool Contains(const std::vector<engine::Ref<engine::SceneObject>>& list,
              const engine::SceneObject* go) {
    // Without the null test, a null object would match any empty reference left in the list.
    return go &&
           std::any_of(list.begin(), list.end(), [go](const auto& r) { return r.Get() == go; });
}

// The whole number a counter label shows; text that is not one (thousands separators
// included) counts as 0.
int ShownNumber(const std::string& text) {
    int value = 0;
    return engine::ParseWholeNumber(text, value) ? value : 0;
}

// Turns pixels into fractions of the screen and drops z: x = 540 on a screen 1080 wide gives 0.5.
engine::Vector2 ToViewport(engine::Vector3 screen) {
    return {screen.x / static_cast<float>(engine::Screen::Width()),
            screen.y / static_cast<float>(engine::Screen::Height())};
}

}  // namespace

// Credits a touched coin at once, while the label catches up when the flying icon lands. The
// landing callback therefore works from the balances captured here, not from the coin, which is
// destroyed at the end of this call.
void GameManager::OnTriggerCoin(ObjectCoin* objectCoin) {
    if (!objectCoin) return;
    GameFeedback::PlayUISFX(SFXId::SFXCoin);
    UserData& profile = UserData::Instance();
    // Must be read before IncreaseGold below. With 100 gold and a coin worth 5, the label counts
    // from 100 to 105; the sum is taken in 64 bits so that it can't overflow before the clamp.
    const int32_t from = profile.currentGold;
    // The counter ends where the balance does, which stops at its limit rather than wrapping.
    const int32_t to = static_cast<int32_t>(std::clamp<int64_t>(
        int64_t{from} + objectCoin->CoinReward, std::numeric_limits<int32_t>::min(),
        std::numeric_limits<int32_t>::max()));

    const engine::Vector3 coinWorld = objectCoin->GetTransform().Position();
    const engine::Vector2 start =
        CameraMain ? ToViewport(CameraMain->WorldToScreenPoint(coinWorld)) : engine::Vector2{};
    // The interface is laid out in screen pixels, so the label's world position is its place.
    const engine::Vector2 end = txt_currentGold
                                    ? ToViewport(txt_currentGold->GetTransform().Position())
                                    : engine::Vector2{};
    const GameConfig* config = GameConfig::Instance();
    engine::Ref<engine::Text> label = txt_currentGold;
    GameFeedback::ShowCoinFly(
        start, end, config ? config->CoinIcon.Get() : nullptr, 1, [label, from, to] {
            // Looked up again because this runs after the flight, when the label may be gone.
            engine::Text* t = label.Get();
            if (t) {
                engine::Tween::KillTarget(*t);
                // If another coin was credited during this one's flight, the label may lag behind;
                // starting at no less than from skips that gap. A text such as "1,200" reads as 0,
                // so from is used then too.
                const int shown = std::max(ShownNumber(t->GetText()), from);
                engine::Tween::Counter(
                    t,
                    [label](const std::string& s) {
                        if (label) label->SetText(s);
                    },
                    shown, to, 1.0f, true)
                    .SetUnscaled();
            }
            if (UserData::Instance().settings_vibrate)
                sdk::haptics::Haptics::PlayPreset(sdk::haptics::Preset::HeavyImpact);
        });

    profile.IncreaseGold(objectCoin->CoinReward);
    engine::SceneObject* go = &objectCoin->Owner();
    // The slot is emptied, not erased, because a slot's position is the index of its marker in the
    // layout and in the saved record.
    if (coins)
        for (auto& slot : *coins)
            if (slot.Get() == go) slot.Reset();
    // Has to follow the reset above, or this coin would be saved as still lying in the maze.
    SaveCoinData();
    go->Destroy();
}

// Rebuilds the record's whole map from the slots, which is why coins keeps a slot for coins
// collected on earlier visits. With no record, or when coins was never set up, the stored map
// stays as it is.
void GameManager::SaveCoinData() {
    LevelSavedUserData* record = currentSavedUserData();
    if (!record || !coins) return;
    std::vector<int32_t> map;
    map.reserve(coins->size());
    // An empty slot is written as 1, collected: three slots with the second one emptied give 0, 1,
    // 0.
    for (const auto& slot : *coins) map.push_back(slot ? 0 : 1);
    record->collectedMap = std::move(map);
    UserData::Instance().Save(false);
}

void GameManager::OnTriggerTrap(ObjectTrap*) {
    isEnding_ = true;
    if (HandDrag* hand = go_hand.Get()) hand->DisableControl();
    PlayState(goChar, AnimationHash::StateLose);
    PlayState(goDog, AnimationHash::StateLose);
    PlayState(mouth, AnimationHash::StateLose);  // the caught head looks sad where it stands
    GameFeedback::AudioEndGame(false);
    // Leaves two seconds for the losing animation before the result; EndGame itself ignores a
    // second call.
    engine::Tween::DelayedCall(2.0f, [this] { EndGame(false); }).SetTarget(this).SetUnscaled();
    if (UserData::Instance().settings_vibrate)
        sdk::haptics::Haptics::PlayPreset(sdk::haptics::Preset::Success);
}

// Handles what the hand carried home. An item to find leaves go_ItemToFind, and the one that
// empties the list wins the level.
void GameManager::OnHandMoveBack(engine::SceneObject* go_grabbedItem) {
    if (!go_grabbedItem) return;  // came back with nothing
    if (Contains(go_ItemToFind, go_grabbedItem)) {
        // Removed from the list before the test below, since the list's emptiness is what decides
        // the win.
        std::erase_if(go_ItemToFind,
                      [go_grabbedItem](const auto& r) { return r.Get() == go_grabbedItem; });
        go_grabbedItem->Destroy();
        if (go_ItemToFind.empty()) {
            isEnding_ = true;
            if (MazeRunnerDogPrefab* head = mouth.Get()) head->Owner().SetActive(false);
            HandDrag* hand = go_hand.Get();
            if (hand)
                if (Rope2D* rope = hand->rope2D.Get()) rope->HideRender();
            // In MazeRunner mode the hand stays active, as the dog is placed on its carrier.
            if (hand && GameMode != GamePlayType::MazeRunner) hand->Owner().SetActive(false);
            if (InputController* in = input.Get())
                if (in->Owner().ChildCount() > 0) in->Owner().Child(0).SetActive(false);
            PlayState(goChar, AnimationHash::StateWin);
            PlayState(goDog, AnimationHash::StateWin);
            GameFeedback::AudioEndGame(true);
            engine::Tween::DelayedCall(2.0f, [this] { EndGame(true); })
                .SetTarget(this)
                .SetUnscaled();
        }
        if (UserData::Instance().settings_vibrate)
            sdk::haptics::Haptics::PlayPreset(sdk::haptics::Preset::Success);
    }
    if (GameMode != GamePlayType::MazeRunner && Contains(go_coins, go_grabbedItem))
        go_grabbedItem->Destroy();
}

bool GameManager::IsBoxOrCoin(const engine::SceneObject* go) const {
    return Contains(go_ItemToFind, go) || Contains(go_coins, go);
}

// Runs the closing steps as a chain of callbacks: character unlock, dog unlock, then the result
// popup. Each step starts the next, so two popups don't open together.
void GameManager::EndGame(bool won) {
    if (State == GameState::End) return;  // only the first outcome counts
    State = GameState::End;
    // The reward shown is at least 10: 4 becomes 10, while 25 stays.
    coinReward = std::max(10, coinReward);
    const int32_t reward = coinReward;
    // The callbacks may run after this call has returned, so each checks the reference before
    // using the manager.
    engine::Ref<GameManager> self(this);
    TryToShowPopupUnlock(CollectionItemType::Character, [self, won, reward] {
        if (GameManager* gm = self.Get())
            gm->TryToShowPopupUnlock(CollectionItemType::Dog, [self, won, reward] {
                if (GameManager* g = self.Get())
                    if (PopupEndGame* popup = g->popupEndGame.Get()) popup->Show(won, reward, g);
            });
    });
    // Doesn't wait for the popups. When nothing is due to unlock, the chain above has already run
    // to its end by now.
    SaveCoinData();
    if (ZorvoAnalytics* analytics = ZorvoAnalytics::Instance()) {
        if (won)
            analytics->LogWinLevel(CurrentLevel);
        else
            analytics->LogLoseLevel(CurrentLevel);
    }
}

// Unlocks the item tied to this level, if there is one, and passes control on. Despite its name,
// actIfSuccess is also called when nothing is unlocked; the return value tells whether a status
// changed.
bool GameManager::TryToShowPopupUnlock(CollectionItemType uType,
                                       std::function<void()> actIfSuccess) {
    const CollectionItemConfig* due = nullptr;
    // The level must match exactly, and the first match is taken. Levels count from 0, so an item
    // requiring index 4 is due on the level titled "Level 5".
    for (const CollectionItemConfig* c : GameResouces::Instance().GetItemCollectionConfigs(uType))
        if (c && !c->IsDefaultItem && c->UnlockRequireLevelIndex == CurrentLevel) {
            due = c;
            break;
        }
    if (due) {
        UserData& profile = UserData::Instance();
        const ItemCollectionDataUser* entry = profile.FindItem(uType, due->ItemId);
        // An item already unlocked is passed over, so replaying the level doesn't announce it
        // again.
        if (entry && entry->Status == CollectionItemStatus::Locked) {
            // Stored before the popup is looked up, so the unlock holds in a scene without one.
            profile.SetItemCollectionStatusStatus(uType, due->ItemId,
                                                  CollectionItemStatus::Unlocked);
            if (UIPopupUnlock* popup = popupUnlock.Get()) {
                popup->Show();
                // The popup takes over the callback, and the return below keeps the moved-from
                // function from being reached again.
                popup->Init(uType, due->ItemId, 1.0f, std::move(actIfSuccess));
            } else if (actIfSuccess) {
                actIfSuccess();  // a scene without the popup goes on with the level's end
            }
            return true;
        }
    }
    if (actIfSuccess) actIfSuccess();
    return false;
}

}  // namespace ropemaze
