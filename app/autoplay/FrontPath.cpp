#include "app/autoplay/FrontPath.h"

#include "app/autoplay/ScreenFinger.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "src/game/GameManager.h"
#include "src/game/UIInterimResult.h"
#include "src/player/UserData.h"
#include "src/ui/HomeScene.h"
#include "src/ui/Loader.h"
#include "src/ui/UIButtonLevel.h"
#include "src/ui/UIPopupListLevel.h"

namespace ropemaze_app {

using ropemaze::GameManager;
using ropemaze::HomeScene;

namespace {

constexpr float kSceneSeconds = 8;  // a scene change, the loading screen included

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

bool FrontPath::UntilNewLevel(std::string& why) {
    engine::Ref<GameManager> before = RunningLevel();
    auto fresh = [&] {
        GameManager* now = RunningLevel();
        return now && !before;
    };
    if (finger_.Until(fresh, kSceneSeconds)) return true;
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
    // A result panel covers the level and its pause button; its retry starts the level
    // again, where the pause button is free.
    if (gm->btn_Pause && !ScreenFinger::Reachable(*gm->btn_Pause.Get()) && gm->popupEndGame &&
        gm->popupEndGame->IsShown()) {
        if (!finger_.Tap(gm->popupEndGame->btn_retry.Get(), why) || !UntilNewLevel(why))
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
    const bool listed = level < perPage * pages;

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
    // Straight on from a level just won to the next one.
    if (GameManager* gm = RunningLevel()) {
        ropemaze::UIInterimResult* result = gm->popupEndGame.Get();
        const bool nextLeadsThere = result && result->IsShown() && result->ShownWin() &&
                                    ropemaze::UserData::Instance().CurrentLevel == level;
        if (nextLeadsThere) {
            route = "next";
            return finger_.Tap(result->btn_next.Get(), why) && UntilNewLevel(why);
        }
    }
    return ToHome(why) && FromHome(level, route, why);
}

}  // namespace ropemaze_app
