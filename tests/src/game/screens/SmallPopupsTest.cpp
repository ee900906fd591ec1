// The message, coming-soon, more-coins and pause popups in the scenes that hold them; the
// more-coins popup's advert through the scripted ad-mediation stand-in.

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/tween/CounterText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sdk/ads/AdMediation.h"
#include "src/game/GameManager.h"
#include "src/game/model/GameConfig.h"
#include "src/services/AdsManager.h"
#include "src/services/ButtonVideoReward.h"
#include "src/ui/PopupInGamePause.h"
#include "src/ui/UIPopupComingSoon.h"
#include "src/ui/UIPopupMessage.h"
#include "src/ui/UIPopupMoreCoins.h"
#include "tests/src/game/screens/ScreenFixture.h"

namespace {

using ropemaze::GameManager;

// Every level is reached as a player would reach it, through the splash scene, the home screen and
// the play button, so the popups under test are the ones wired up in the real scenes.
class SmallPopupsTest : public ui_test::ScreenTest {
protected:
    // Starts from the splash scene on each call, even if a home screen is already open. It waits
    // for the loader to hide as well as for the scene name, because Tap refuses a button that the
    // loading screen still covers. The checks are EXPECT since ASSERT cannot be used in a function
    // that returns a value.
    GameManager& OpenLevel() {
        Tap(OpenHome().btn_Play);
        EXPECT_TRUE(RunUntil(
            [&] {
                return ActiveSceneName() == "GameScene" &&
                       !ropemaze::Loader::Existing()->IsShowing();
            },
            5));
        GameManager* gm = GameManager::Instance();
        EXPECT_NE(gm, nullptr);
        return *gm;
    }
};

TEST_F(SmallPopupsTest, AMessageWithoutATitleHidesTheTitle) {
    ropemaze::UIPopupMessage& message = *OpenHome().popupMessage.Get();
    struct Case {
        const char* title;
        bool shown;
    };
    // The empty title comes second on the same popup, so it also shows that a title made visible
    // by an earlier message is hidden again.
    for (const Case& c : {Case{"Locked", true}, Case{"", false}}) {
        message.Show("Unlocks at level 12", c.title);
        Settle();
        EXPECT_TRUE(message.IsOpen());
        EXPECT_EQ(message.txt_message->GetText(), "Unlocks at level 12");
        EXPECT_EQ(message.txt_Title->Owner().ActiveSelf(), c.shown) << c.title;
        // Cleared just before the tap, so the sound found below comes from closing and not from
        // opening the popup.
        Audio().ClearEvents();
        Tap(message.btn_gotIt);
        Settle();
        EXPECT_FALSE(message.IsOpen());
        EXPECT_TRUE(Played("Audio/SFX/ButtonGenericBack"));
    }
}

TEST_F(SmallPopupsTest, TheMoreCoinsPurchaseLeadsToComingSoonAtHomeAndInALevel) {
    ropemaze::HomeScene& home = OpenHome();
    Tap(home.btn_moreCoins);
    Settle();
    Tap(home.popupMoreCoins->btn_iap);
    Settle();
    EXPECT_TRUE(home.popupComingSoon->IsOpen());

    // The coming-soon popup opened above needs no closing: OpenLevel begins again at the splash
    // scene, and the old home reference is not used after this.
    GameManager& gm = OpenLevel();
    Tap(gm.btn_moreCoins);
    Settle();
    ASSERT_TRUE(gm.popupMoreCoins->IsOpen());
    Tap(gm.popupMoreCoins->btn_iap);
    Settle();
    EXPECT_TRUE(gm.popupComingSoon->IsOpen()) << "the game scene's own coming-soon popup";
    // The popups are closed in the reverse of the order they opened, as Tap demands that nothing
    // covers the button it presses.
    Tap(gm.popupComingSoon->btn_close);
    Settle();
    Tap(gm.popupMoreCoins->btn_close);
    Settle();
    EXPECT_FALSE(gm.popupMoreCoins->IsOpen());
    EXPECT_FALSE(gm.popupComingSoon->IsOpen());
}

TEST_F(SmallPopupsTest, ThePausePopupsHomeButtonGoesHome) {
    OpenLevel();
    // The popup is built bare, without its layout, so there is no button for the finger and the
    // handler is called directly.
    engine::SceneObject& pause = engine::SceneObject::Create("PopupInGamePause");
    auto& popup = pause.AddComponent<ropemaze::PopupInGamePause>();
    popup.OnClickHome();
    EXPECT_TRUE(RunUntil([&] { return ActiveSceneName() == "HomeScene"; }, 5));
}

}  // namespace

namespace {

using sdk::ads::RewardTiming;
using sdk::ads::ScriptedShow;

// Installs the scripted adverts in the constructor, after the base fixtures have set up the engine
// and before a test loads its first scene.
class MoreCoinsAdvertTest : public SmallPopupsTest {
protected:
    MoreCoinsAdvertTest() {
        ads = &sdk::ads::AdMediation::Install(engine, sdk::ads::AdMediationSettings::Scripted());
    }

    // Queues a rewarded advert that ends as `reward` says, and waits until the popup's
    // button can play it.
    void ReadyAnAdvert(RewardTiming reward, ropemaze::UIPopupMoreCoins& popup) {
        // The script is queued under the unit id that the game's own AdsManager holds, so the
        // popup's request meets this advert. Both tests open a scene before they come here.
        const std::string& unit = ropemaze::AdsManager::Instance()->RewardedAdUnitId;
        ScriptedShow show;
        show.reward = reward;
        ads->ScriptLoad(unit, {});
        ads->ScriptShow(unit, show);
        ASSERT_TRUE(RunUntil([&] { return popup.btn_ad->IsInteractable(); }, 2));
    }

    sdk::ads::AdMediation* ads = nullptr;
};

TEST_F(MoreCoinsAdvertTest, AWatchedAdvertPaysAndClosesOneClosedEarlyPaysNothing) {
    ropemaze::HomeScene& home = OpenHome();
    ropemaze::UIPopupMoreCoins& popup = *home.popupMoreCoins.Get();
    // The expected payment for an advert is read from this config value, whatever its name
    // suggests.
    const int32_t value = ropemaze::GameConfig::Instance()->popupComingSoonValue;
    struct Case {
        RewardTiming reward;
        int32_t paid;
    };
    // The unrewarded case runs first and leaves the popup open for the next one. After a paid case
    // the popup has closed and is opened again from the home screen. The two paid cases differ
    // only in whether the reward comes before or after the advert is hidden, and must pay the
    // same.
    for (const Case& c : {Case{RewardTiming::None, 0}, Case{RewardTiming::BeforeHidden, value},
                          Case{RewardTiming::AfterHidden, value}}) {
        SCOPED_TRACE(static_cast<int>(c.reward));
        if (!popup.IsOpen()) Tap(home.btn_moreCoins);
        Settle();
        ReadyAnAdvert(c.reward, popup);
        // Gold carries over from case to case, so each one is measured against its own starting
        // amount. Over the three cases the profile gains twice the value.
        const int32_t before = Profile().currentGold;
        Audio().ClearEvents();
        Tap(popup.btn_ad);
        Settle();
        EXPECT_EQ(Profile().currentGold, before + c.paid);
        EXPECT_EQ(popup.IsOpen(), c.paid == 0) << "only a reward closes the popup";
        EXPECT_EQ(Played("Audio/SFX/ButtonGenericClick"), c.paid > 0);
    }
    // The text is compared only after these frames, which give the displayed count time to reach
    // the profile's gold.
    Frames(121);
    EXPECT_EQ(home.txt_currentCoin->GetText(), engine::CounterText(Profile().currentGold, true));
}

TEST_F(MoreCoinsAdvertTest, InALevelTheTopBarShowsTheRewardAtOnce) {
    GameManager& gm = OpenLevel();
    ropemaze::UIPopupMoreCoins& popup = *gm.popupMoreCoins.Get();
    Tap(gm.btn_moreCoins);
    Settle();
    ReadyAnAdvert(RewardTiming::BeforeHidden, popup);
    Tap(popup.btn_ad);
    Frames(61);
    EXPECT_EQ(gm.txt_currentGold->GetText(), engine::CounterText(Profile().currentGold, true));
    // Rules out that the match above was merely between two zeroes.
    EXPECT_GT(Profile().currentGold, 0);
}

}  // namespace
