/*
 * Drives a player with a staged profile through the collections popup and three bot-played levels
 * (won, lost, then won again), shooting each screen on the way. Walk is one straight sequence:
 * each step relies on the screen the step before it left open, and the first failed tap or
 * required wait ends it with a reason in `why`. ScreenFinger and LevelBot advance the game through
 * the same frame callback, so every limit counts frame time, not clock time. References to a
 * scene's controller or popups are taken again after each change of level.
 */
#include "app/autoplay/RewardTour.h"

#include "app/autoplay/AdvertCloser.h"
#include "app/autoplay/LevelBot.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "src/game/GameManager.h"
#include "src/player/UserData.h"
#include "src/services/ButtonVideoReward.h"
#include "src/ui/HomeScene.h"
#include "src/ui/Loader.h"
#include "src/ui/PopupEndGame.h"
#include "src/ui/UIButtonItemCollectionTab.h"
#include "src/ui/UIPopupCollections.h"
#include "src/ui/UIPopupUnlock.h"

namespace ropemaze_app {

using ropemaze::CollectionItemStatus;
using ropemaze::CollectionItemType;

namespace {

// Upper limit for the home screen or a first level to come up; Until returns as soon as its
// condition holds.
constexpr float kSceneSeconds = 8;
constexpr float kPopupSeconds = 0.4f;  // a popup zoomed open and its figures settled
constexpr float kAdvertSeconds = 40;   // a test interstitial runs its countdown and is closed

bool InScene(const char* name) {
    return engine::Engine::Current().Scenes().ActiveScene().Name() == name;
}

// Needs the scene, its controller and a loader that lets touches through. No loader at all counts
// as ready.
bool HomeReady() {
    const ropemaze::Loader* loader = ropemaze::Loader::Existing();
    return InScene("HomeScene") && ropemaze::HomeScene::Instance() &&
           !(loader && loader->BlocksTouches());
}

// Accepts null, so a condition can poll a widget that may not be there. It tests visibility alone;
// whether a press would reach the widget is left to the finger's Tap.
bool Shown(const engine::Component* widget) {
    return widget && widget->Owner().ActiveInHierarchy();
}

// The game scene's controller while a game scene is the active scene.
ropemaze::GameManager* GameManager() {
    return InScene("GameScene") ? ropemaze::GameManager::Instance() : nullptr;
}

// A player at level 13 with something in every state: owned, worn, waiting to be claimed,
// being collected and still locked.
void SetUpCollections() {
    ropemaze::UserData& profile = ropemaze::UserData::Instance();
    profile.MaxLevel = profile.CurrentLevel = 13;
    // An item the profile has no record of is skipped, so a missing id changes what the shots show
    // but does not stop the tour.
    auto set = [&](CollectionItemType type, int id, CollectionItemStatus status, float progress) {
        if (ropemaze::ItemCollectionDataUser* r = profile.FindItem(type, id)) {
            r->Status = status;
            r->UnlockProgress = progress;
        }
    };
    set(CollectionItemType::Character, 1, CollectionItemStatus::Unlocked, 1);
    for (int id : {0, 2, 3})
        set(CollectionItemType::CharacterItem, id, CollectionItemStatus::Owned, 1);
    set(CollectionItemType::CharacterItem, 1, CollectionItemStatus::Equipped, 1);
    set(CollectionItemType::CharacterItem, 4, CollectionItemStatus::Unlocking, 0.666f);
    set(CollectionItemType::Dog, 0, CollectionItemStatus::Owned, 1);
    set(CollectionItemType::Dog, 1, CollectionItemStatus::Equipped, 1);
    profile.Save(true);
}

}  // namespace

// `frame` is copied into frame_ and then moved into finger_. Members are initialised in the order
// they are declared, so frame_ must stay declared before finger_, or the copy would be taken from
// a moved-from function.
RewardTour::RewardTour(std::function<void()> frame, std::function<void(const std::string&)> shoot,
                       float frameSeconds)
    : frame_(frame),
      dt_(frameSeconds),
      finger_(std::move(frame), frameSeconds),
      shoot_(std::move(shoot)) {}

// The name joins the list once shoot_ has returned, so the list keeps the order of the shots.
void RewardTour::Shoot(const std::string& name) {
    shoot_(name);
    shots_.push_back(name);
}

// Expects the home scene's controller to exist, which Walk makes sure of by waiting for HomeReady.
// On success the popup's close button has been pressed and the home screen's play button is next.
bool RewardTour::Collections(std::string& why) {
    ropemaze::HomeScene& home = *ropemaze::HomeScene::Instance();
    ropemaze::UIPopupCollections* popup = home.popupItemCollection.Get();
    if (!popup || !finger_.Tap(home.btn_itemCollection.Get(), why)) return false;
    finger_.Wait(kPopupSeconds);
    // The items open on their last page; the first holds the ones already collected.
    while (popup->CurrentPage > 0)
        if (!finger_.Tap(popup->btn_prevPage.Get(), why)) return false;
    finger_.Wait(kPopupSeconds);
    Shoot("reward-collections-items.png");
    const struct {
        CollectionItemType type;
        const char* shot;
    } tabs[] = {{CollectionItemType::Character, "reward-collections-characters.png"},
                {CollectionItemType::Dog, "reward-collections-dogs.png"}};
    // Tabs are found by item type, not by position, so their order in the popup does not matter.
    // With no match `tab` stays null, and Tap turns that into a failure with a reason.
    for (const auto& t : tabs) {
        ropemaze::UIButtonItemCollectionTab* tab = nullptr;
        for (const auto& each : popup->tabs)
            if (each && each->ItemType == t.type) tab = each.Get();
        if (!finger_.Tap(tab, why)) return false;
        finger_.Wait(kPopupSeconds);
        Shoot(t.shot);
    }
    return finger_.Tap(popup->btn_close.Get(), why);
}

// Returns with the level's end still on screen, for the caller to photograph. A level that ends
// any other way than asked is a failure, because the panels that follow depend on the result.
bool RewardTour::PlayFromHome(bool win, std::string& why) {
    ropemaze::HomeScene& home = *ropemaze::HomeScene::Instance();
    if (!finger_.Tap(home.btn_Play.Get(), why)) return false;
    // Both parts are tested, so the bot does not start before the level's controller exists.
    auto loaded = [] { return InScene("GameScene") && ropemaze::GameManager::Instance(); };
    if (!finger_.Until(loaded, kSceneSeconds)) {
        why = "the level never loaded";
        return false;
    }
    LevelBot bot(win ? PlayGoal::Win : PlayGoal::Lose, dt_, [this] {
        frame_();
        return true;
    });
    LevelOutcome out;
    bot.Play(out);
    // The outcome is compared as text: a win asked for and "lose" returned fails, with the bot's
    // own note added to the reason.
    if (out.result != (win ? "win" : "lose")) {
        why = "the bot's level ended " + out.result + ": " + out.note;
        return false;
    }
    return true;
}

// The order of the stages matters: the profile is staged before the home screen is reopened, and
// each level's end panel supplies the button that leads to the next level.
bool RewardTour::Walk(std::string& why) {
    if (!finger_.Until(HomeReady, kSceneSeconds)) {
        why = "the reward tour starts on the home screen, which is not there";
        return false;
    }
    SetUpCollections();
    // The home screen shows the profile as it was when it opened: open it again.
    ropemaze::Loader::ChangeScene("HomeScene");
    // The old home screen already satisfies HomeReady, so without these frames the next check
    // could pass before the scene change has begun.
    finger_.Wait(0.2f);
    if (!finger_.Until(HomeReady, kSceneSeconds)) {
        why = "the home screen did not come back";
        return false;
    }
    if (!Collections(why)) return false;

    // Level 13 unlocks a dog: its popup first, then the result with the bonus meter.
    if (!PlayFromHome(true, why)) return false;
    // This level's controller is also the mark by which `fresh` later recognises that another
    // level has replaced it.
    ropemaze::GameManager& gm = *ropemaze::GameManager::Instance();
    ropemaze::UIPopupUnlock& unlock = *gm.popupUnlock.Get();
    if (!finger_.Until([&] { return Shown(unlock.btn_gotIt.Get()); }, 6)) {
        why = "the level's unlock popup never offered got-it";
        return false;
    }
    finger_.Wait(0.3f);
    Shoot("reward-unlock.png");
    if (!finger_.Tap(unlock.btn_gotIt.Get(), why)) return false;
    ropemaze::PopupEndGame& result = *gm.popupEndGame.Get();
    // The results of these two waits are not used: they only give the panel and an advert time to
    // pass. The no-thanks check further down decides whether the tour goes on.
    finger_.Until([&] { return result.IsShown(); }, 2);
    finger_.Until([] { return !AdvertCloser::AdvertUp(); }, kAdvertSeconds);
    finger_.Wait(1.0f);
    Shoot("reward-win.png");
    if (!finger_.Until([&] { return Shown(result.btn_NoThanks.Get()); }, 6)) {
        why = "the win panel's no-thanks never came";
        return false;
    }
    finger_.Wait(2.5f);  // the item's counters have run
    Shoot("reward-win-later.png");
    if (!finger_.Tap(result.btn_NoThanks.Get(), why)) return false;

    // The next level lost: its panel with try-again.
    auto fresh = [&] {
        // The scene is called GameScene before and after the change, so the name alone cannot show
        // that the next level has come. A controller at another address than `gm` does.
        ropemaze::GameManager* now =
            InScene("GameScene") ? ropemaze::GameManager::Instance() : nullptr;
        return now && now != &gm;
    };
    if (!finger_.Until(fresh, 14)) {
        why = "no-thanks never led to the next level";
        return false;
    }
    ropemaze::GameManager& next = *ropemaze::GameManager::Instance();
    // The bot is started directly here, since no-thanks has led straight into a level and there is
    // no home screen for PlayFromHome to start from.
    LevelBot bot(PlayGoal::Lose, dt_, [this] {
        frame_();
        return true;
    });
    LevelOutcome out;
    // The outcome is not compared; the try-again button is the test of a loss, and out.result only
    // explains a failure to show it.
    bot.Play(out);
    ropemaze::PopupEndGame& lost = *next.popupEndGame.Get();
    finger_.Until([&] { return lost.IsShown(); }, 4);
    finger_.Until([] { return !AdvertCloser::AdvertUp(); }, kAdvertSeconds);
    if (!finger_.Until([&] { return Shown(lost.btn_tryAgain.Get()); }, 6)) {
        why = "the lose panel's try-again never came (" + out.result + ")";
        return false;
    }
    finger_.Wait(0.5f);
    Shoot("reward-lose.png");

    // Tried again and won: the item's progress counts on the unlock panel under the result
    // (no interstitial so soon after the last one).
    if (!finger_.Tap(lost.btn_tryAgain.Get(), why)) return false;
    // GameManager() is null while another scene is active, so null must be ruled out before the
    // comparison, or the gap between scenes would pass for the new level.
    if (!finger_.Until([&] { return GameManager() && GameManager() != &next; }, 14)) {
        why = "try again never reloaded the level";
        return false;
    }
    ropemaze::GameManager& again = *GameManager();
    LevelBot winner(PlayGoal::Win, dt_, [this] {
        frame_();
        return true;
    });
    winner.Play(out);
    ropemaze::PopupEndGame& won = *again.popupEndGame.Get();
    finger_.Until([&] { return won.IsShown(); }, 4);
    finger_.Until([] { return !AdvertCloser::AdvertUp(); }, kAdvertSeconds);
    // The unlock panel itself proves the second win, so the bot's outcome is not read again.
    if (!finger_.Until([&] { return Shown(won.rct_panelUnlockItems.Get()); }, 2)) {
        why = "the win after try-again showed no unlock panel";
        return false;
    }
    finger_.Wait(2.0f);  // the counters are running
    Shoot("reward-win-unlock.png");
    return true;
}

}  // namespace ropemaze_app
