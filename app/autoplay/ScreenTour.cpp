/*
 * Stages a profile, loads the splash scene and presses through the home screen's popups and one
 * level, shooting each view. Walk runs in a fixed order in which every popup is closed before the
 * next is opened, and it stops at the first failed tap or required wait, leaving the reason in
 * `why`. ShootUnopened comes last and needs the home screen back with its loader gone. Time is
 * counted in frames run by the finger.
 */
#include "app/autoplay/ScreenTour.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "src/game/GameManager.h"
#include "src/player/UserData.h"
#include "src/services/ButtonVideoReward.h"
#include "src/ui/HomeScene.h"
#include "src/ui/Loader.h"
#include "src/ui/UIPopupComingSoon.h"
#include "src/ui/UIPopupListLevel.h"
#include "src/ui/UIPopupMessage.h"
#include "src/ui/UIPopupMoreCoins.h"
#include "src/ui/UIPopupSettings.h"

namespace ropemaze_app {

namespace {

// Upper limit for each scene change or held load; a wait ends as soon as its condition holds.
constexpr float kSceneSeconds = 8;
constexpr float kPopupSeconds = 0.4f;  // a popup zoomed open and its figures settled
constexpr float kAdvertSeconds = 60;   // a rewarded advert's loads, retries included

bool InScene(const char* name) {
    return engine::Engine::Current().Scenes().ActiveScene().Name() == name;
}

// No loader at all counts as hidden.
bool LoaderHidden() {
    const ropemaze::Loader* loader = ropemaze::Loader::Existing();
    return !loader || !loader->IsShowing();
}

}  // namespace

ScreenTour::ScreenTour(std::function<void()> frame, std::function<void(const std::string&)> shoot,
                       float frameSeconds)
    : finger_(std::move(frame), frameSeconds), shoot_(std::move(shoot)) {}

void ScreenTour::Shoot(const std::string& name) {
    shoot_(name);
    shots_.push_back(name);
}

bool ScreenTour::Walk(std::string& why) {
    ropemaze::UserData& profile = ropemaze::UserData::Instance();
    profile.MaxLevel = 7;
    profile.CurrentLevel = 7;
    // Gold is only ever raised: 300 becomes 1250, while a profile that already holds more keeps
    // its amount.
    if (profile.currentGold < 1250) profile.IncreaseGold(1250 - profile.currentGold);
    profile.Save(true);

    if (!engine::Engine::Current().Scenes().LoadScene("SplashScene")) {
        why = "the splash scene did not load";
        return false;
    }
    // Kept short, so that the shot falls early in the load; a longer wait could run past the
    // loading screen.
    finger_.Wait(0.05f);
    Shoot("front-loading.png");
    // Both parts matter: the home scene can be active while the loader still covers it, and a shot
    // then would show the cover.
    if (!finger_.Until([] { return InScene("HomeScene") && LoaderHidden(); }, kSceneSeconds)) {
        why = "the splash scene never led to the home screen";
        return false;
    }
    finger_.Wait(0.5f);
    Shoot("front-home.png");

    // These references into the home scene serve only until the play button is pressed;
    // ShootUnopened asks for the controller again.
    ropemaze::HomeScene& home = *ropemaze::HomeScene::Instance();
    ropemaze::UIPopupListLevel& list = *home.popupListLevel.Get();
    if (!finger_.Tap(home.btn_ListLevel.Get(), why)) return false;
    finger_.Wait(kPopupSeconds);
    Shoot("front-level-list.png");
    if (!finger_.Tap(list.btn_back.Get(), why)) return false;

    ropemaze::UIPopupSettings& settings = *home.popupSettings.Get();
    if (!finger_.Tap(home.btn_settings.Get(), why)) return false;
    // One switch off, so both looks show; put back afterwards.
    if (!finger_.Tap(settings.tgl_vibrate.Get(), why)) return false;
    finger_.Wait(kPopupSeconds);
    Shoot("front-settings.png");
    // The second tap on the same switch restores the setting, and closing the popup uncovers the
    // home screen's buttons for the next tap.
    if (!finger_.Tap(settings.tgl_vibrate.Get(), why) ||
        !finger_.Tap(settings.btn_close.Get(), why))
        return false;

    ropemaze::UIPopupMoreCoins& moreCoins = *home.popupMoreCoins.Get();
    if (!finger_.Tap(home.btn_moreCoins.Get(), why)) return false;
    // The test advert loads after a moment (or after retries when the network has none); its
    // button shows the offer once it can play.
    finger_.Until([&] { return moreCoins.btn_ad && moreCoins.btn_ad->IsInteractable(); },
                  kAdvertSeconds);
    finger_.Wait(kPopupSeconds);
    Shoot("front-more-coins.png");
    if (!finger_.Tap(moreCoins.btn_iap.Get(), why)) return false;
    finger_.Wait(kPopupSeconds);
    Shoot("front-coming-soon.png");
    // Coming soon was opened from more coins, so it is closed first: Tap waits for a button that
    // nothing covers, and gives up if that does not happen in time.
    if (!finger_.Tap(home.popupComingSoon->btn_close.Get(), why) ||
        !finger_.Tap(moreCoins.btn_close.Get(), why))
        return false;

    if (!finger_.Tap(home.btn_Play.Get(), why)) return false;
    // The scene and its controller can exist before play begins, so the state is checked as well;
    // the pause button is wanted in a running level.
    auto playing = [] {
        ropemaze::GameManager* gm =
            InScene("GameScene") ? ropemaze::GameManager::Instance() : nullptr;
        return gm && gm->State == ropemaze::GameState::Playing;
    };
    if (!finger_.Until(playing, kSceneSeconds)) {
        why = "the level never came into play";
        return false;
    }
    finger_.Wait(0.6f);  // the black cover fades
    Shoot("front-level.png");
    ropemaze::GameManager& gm = *ropemaze::GameManager::Instance();
    if (!finger_.Tap(gm.btn_Pause.Get(), why)) return false;
    finger_.Wait(kPopupSeconds);
    Shoot("front-quit.png");
    if (!finger_.Tap(gm.btn_SureQuit.Get(), why)) return false;
    // Only a moment passes, to catch the loading screen on the way out and not the home screen
    // behind it.
    finger_.Wait(0.05f);
    Shoot("front-leaving.png");
    if (!finger_.Until([] { return InScene("HomeScene") && LoaderHidden(); }, kSceneSeconds)) {
        why = "quitting the level never reached the home screen";
        return false;
    }
    return ShootUnopened(why);
}

// No button of the front screens opens these yet (the collections and the level's end will):
// the message popup and a held load are started on the game's own calls, then the finger
// closes them as a player would.
bool ScreenTour::ShootUnopened(std::string& why) {
    // The level replaced the home scene that Walk started from, so its controller is fetched anew.
    ropemaze::UIPopupMessage& message = *ropemaze::HomeScene::Instance()->popupMessage.Get();
    message.Show("Reach level 12 to unlock\nthis dog.", "LOCKED");
    finger_.Wait(kPopupSeconds);
    Shoot("front-message.png");
    if (!finger_.Tap(message.btn_gotIt.Get(), why)) return false;

    ropemaze::Loader& loader = *ropemaze::Loader::GetInstance();
    // The load is started with `false` and then waits on the loader's next button, which becomes
    // pressable when the load is ready to be let through.
    loader.LoadScene("HomeScene", false, nullptr);
    if (!finger_.Until([&] { return loader.btn_Next->IsInteractable(); }, kSceneSeconds)) {
        why = "the held loading screen never asked for a press";
        return false;
    }
    finger_.Wait(0.5f);
    Shoot("front-loading-held.png");
    if (!finger_.Tap(loader.btn_Next.Get(), why)) return false;
    // The held load leads to HomeScene from HomeScene, so the scene's name alone could not show
    // that the press worked; the loader going away does.
    if (!finger_.Until([] { return InScene("HomeScene") && LoaderHidden(); }, kSceneSeconds)) {
        why = "the press never let the held load through to the home screen";
        return false;
    }
    return true;
}

}  // namespace ropemaze_app
