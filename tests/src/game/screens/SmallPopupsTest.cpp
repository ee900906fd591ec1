// The message, coming-soon, more-coins and pause popups in the scenes that hold them.

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/game/GameManager.h"
#include "src/ui/PopupInGamePause.h"
#include "src/ui/UIPopupComingSoon.h"
#include "src/ui/UIPopupMessage.h"
#include "src/ui/UIPopupMoreCoins.h"
#include "tests/src/game/screens/ScreenFixture.h"

namespace {

using ropemaze::GameManager;

class SmallPopupsTest : public ui_test::ScreenTest {
protected:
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
    for (const Case& c : {Case{"Locked", true}, Case{"", false}}) {
        message.Show("Unlocks at level 12", c.title);
        Settle();
        EXPECT_TRUE(message.IsOpen());
        EXPECT_EQ(message.txt_message->GetText(), "Unlocks at level 12");
        EXPECT_EQ(message.txt_Title->Owner().ActiveSelf(), c.shown) << c.title;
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

    GameManager& gm = OpenLevel();
    Tap(gm.btn_moreCoins);
    Settle();
    ASSERT_TRUE(gm.popupMoreCoins->IsOpen());
    Tap(gm.popupMoreCoins->btn_iap);
    Settle();
    EXPECT_TRUE(gm.popupComingSoon->IsOpen()) << "the game scene's own coming-soon popup";
    Tap(gm.popupComingSoon->btn_close);
    Settle();
    Tap(gm.popupMoreCoins->btn_close);
    Settle();
    EXPECT_FALSE(gm.popupMoreCoins->IsOpen());
    EXPECT_FALSE(gm.popupComingSoon->IsOpen());
}

TEST_F(SmallPopupsTest, ThePausePopupsHomeButtonGoesHome) {
    OpenLevel();
    engine::SceneObject& pause = engine::SceneObject::Create("PopupInGamePause");
    auto& popup = pause.AddComponent<ropemaze::PopupInGamePause>();
    popup.OnClickHome();
    EXPECT_TRUE(RunUntil([&] { return ActiveSceneName() == "HomeScene"; }, 5));
}

}  // namespace
