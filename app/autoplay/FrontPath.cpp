#include "app/autoplay/FrontPath.h"

#include "app/autoplay/AdvertCloser.h"
#include "app/autoplay/ScreenFinger.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "src/game/GameManager.h"
#include "src/player/UserData.h"
#include "src/ui/HomeScene.h"
#include "src/ui/Loader.h"
#include "src/ui/PopupEndGame.h"
#include "src/ui/UIButtonLevel.h"
#include "src/ui/UIPopupListLevel.h"
#include "src/ui/UIPopupUnlock.h"

namespace ropemaze_app {

using ropemaze::GameManager;
using ropemaze::HomeScene;

namespace {

constexpr float kSceneSeconds = 8;  // a scene change, the loading screen included
// From a popup's way on to the next level: the coins fly, 2 s pass, the loading screen.
constexpr float kLeaveSeconds = 12;
constexpr float kButtonSeconds = 6;   // a popup's way on shows within this
constexpr float kAdvertSeconds = 40;  // a test advert runs its countdown and is closed

bool InScene(const char* name) {
    return engine::Engine::Current().Scenes().ActiveScene().Name() == name;
}

bool LoaderBlocks() {
    const ropemaze::Loader* loader = ropemaze::Loader::Existing();
    return loader && loader->BlocksTouches();
}

GameManager* RunningLevel() {
    return InScene("GameScene") ? GameManager::Instance() : nullptr;
}

size_t ChildCount(const engine::Ref<engine::RectTransform>& rect) {
    return rect ? rect->Owner().ChildCount() : 0;
}

}  // namespace

FrontPath::FrontPath(std::function<void()> frame, float frameSeconds)
    : finger_(std::move(frame), frameSeconds) {}

bool FrontPath::HomeTakesPresses() const {
    return InScene("HomeScene") && HomeScene::Instance() && !LoaderBlocks();
}

bool FrontPath::OpenFromSplash(std::string& why) {
    if (!engine::Engine::Current().Scenes().LoadScene("SplashScene")) {
        why = "the splash scene did not load";
        return false;
    }
    if (finger_.Until([&] { return HomeTakesPresses(); }, kSceneSeconds)) return true;
    why = "the splash scene never led to the home screen";
    return false;
}

bool FrontPath::UntilShown(const engine::Component* widget, std::string& why) {
    // The interstitial between levels covers the popup until the player closes it.
    finger_.Until([] { return !AdvertCloser::AdvertUp(); }, kAdvertSeconds);
    auto shown = [widget] { return widget && widget->Owner().ActiveInHierarchy(); };
    if (finger_.Until(shown, kButtonSeconds)) return true;
    why = std::string(widget ? widget->Owner().Name() : "a button") + " never showed";
    return false;
}

bool FrontPath::PastUnlockPopups(GameManager& gm, std::string& why) {
    ropemaze::PopupEndGame* result = gm.popupEndGame.Get();
    ropemaze::UIPopupUnlock* unlock = gm.popupUnlock.Get();
    if (!result) {
        why = "the level has no end-of-level popup";
        return false;
    }
    // Each skin the level unlocked is offered first; got-it goes on to the next.
    while (!result->IsShown()) {
        auto gotIt = [&] {
            return result->IsShown() ||
                   (unlock && unlock->btn_gotIt && unlock->btn_gotIt->Owner().ActiveInHierarchy());
        };
        if (!finger_.Until(gotIt, kButtonSeconds)) {
            why = "neither an unlock popup's got-it nor the level's result came";
            return false;
        }
        if (result->IsShown()) break;
        if (!finger_.Tap(unlock->btn_gotIt.Get(), why)) return false;
        finger_.Until([&] { return !unlock->IsOpen(); }, 1);
    }
    return true;
}

bool FrontPath::UntilNewLevel(std::string& why, float seconds) {
    engine::Ref<GameManager> before = RunningLevel();
    auto fresh = [&] {
        GameManager* now = RunningLevel();
        return now && !before;
    };
    if (finger_.Until(fresh, seconds)) return true;
    why = "the level's scene never started";
    return false;
}

bool FrontPath::ToHome(std::string& why) {
    if (HomeTakesPresses()) return true;
    if (!RunningLevel()) {
        why = "neither the home screen nor a level is showing";
        return false;
    }
    finger_.Until([] { return !LoaderBlocks(); }, kSceneSeconds);
    GameManager* gm = RunningLevel();
    // At a level's end its popups cover the level and its pause button: a lost level is
    // played again through try-again, where the pause button is free; a won one goes home
    // through the popup's own home button.
    if (gm->State == ropemaze::GameState::End) {
        if (!PastUnlockPopups(*gm, why)) return false;
        ropemaze::PopupEndGame& popup = *gm->popupEndGame.Get();
        if (popup.gameWin) {
            if (!UntilShown(popup.btn_home.Get(), why) || !finger_.Tap(popup.btn_home.Get(), why))
                return false;
            if (finger_.Until([&] { return HomeTakesPresses(); }, kSceneSeconds)) return true;
            why = "the popup's home button never reached the home screen";
            return false;
        }
        if (!UntilShown(popup.btn_tryAgain.Get(), why) ||
            !finger_.Tap(popup.btn_tryAgain.Get(), why) || !UntilNewLevel(why))
            return false;
        finger_.Until([] { return !LoaderBlocks(); }, kSceneSeconds);
        gm = RunningLevel();
    }
    if (!finger_.Tap(gm->btn_Pause.Get(), why) || !finger_.Tap(gm->btn_SureQuit.Get(), why))
        return false;
    if (finger_.Until([&] { return HomeTakesPresses(); }, kSceneSeconds)) return true;
    why = "quitting the level never reached the home screen";
    return false;
}

bool FrontPath::FromHome(int level, std::string& route, std::string& why) {
    HomeScene& home = *HomeScene::Instance();
    ropemaze::UserData& profile = ropemaze::UserData::Instance();
    ropemaze::UIPopupListLevel* list = home.popupListLevel.Get();
    const int perPage = list ? static_cast<int>(ChildCount(list->rct_listLevel)) : 0;
    const int pages = list ? static_cast<int>(ChildCount(list->rct_pageNodeParent)) : 0;
    // A list without buttons (missing from the scene) lists nothing: the play button leads on.
    const bool listed = perPage > 0 && level < perPage * pages;

    if (level == profile.CurrentLevel || !listed) {
        route = "play";
        if (level != profile.CurrentLevel) {
            // Past the list's last page only the play button leads to a level.
            profile.CurrentLevel = level;
            route = "play (current level set to " + std::to_string(level) + ")";
        }
        return finger_.Tap(home.btn_Play.Get(), why) && UntilNewLevel(why);
    }
    route = "level list";
    if (profile.MaxLevel < level) {
        profile.MaxLevel = level;
        route = "level list (furthest level raised to " + std::to_string(level) + ")";
    }
    if (!finger_.Tap(home.btn_ListLevel.Get(), why)) return false;
    const int page = level / perPage;
    while (list->CurrentPage < page)
        if (!finger_.Tap(list->btn_nextPage.Get(), why)) return false;
    while (list->CurrentPage > page)
        if (!finger_.Tap(list->btn_prefPage.Get(), why)) return false;
    engine::SceneObject& slot =
        list->rct_listLevel->Owner().Child(static_cast<size_t>(level % perPage));
    auto* button = slot.GetComponent<ropemaze::UIButtonLevel>();
    if (!button || button->levelIndex != level) {
        why = "the level list shows another level where the one wanted goes";
        return false;
    }
    return finger_.Tap(button, why) && UntilNewLevel(why);
}

bool FrontPath::Reach(int level, std::string& route, std::string& why) {
    // Straight on from a level just won to the next one, through the popup's no-thanks.
    if (GameManager* gm = RunningLevel(); gm && gm->State == ropemaze::GameState::End) {
        if (!PastUnlockPopups(*gm, why)) return false;
        ropemaze::PopupEndGame* result = gm->popupEndGame.Get();
        const bool nextLeadsThere =
            result && result->gameWin && ropemaze::UserData::Instance().CurrentLevel == level;
        if (nextLeadsThere) {
            route = "next";
            return UntilShown(result->btn_NoThanks.Get(), why) &&
                   finger_.Tap(result->btn_NoThanks.Get(), why) &&
                   UntilNewLevel(why, kLeaveSeconds);
        }
    }
    return ToHome(why) && FromHome(level, route, why);
}

}  // namespace ropemaze_app
