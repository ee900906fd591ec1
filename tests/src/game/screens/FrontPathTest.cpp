// A player's way through the front of the game with the finger alone: the splash, home, a
// level started from the play button, the pause button's quit confirmation, and back home.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/game/GameManager.h"
#include "tests/src/game/screens/ScreenFixture.h"

namespace {

using ropemaze::GameManager;

class FrontPathTest : public ui_test::ScreenTest {};

TEST_F(FrontPathTest, QuittingALevelReachesTheHomeScreen) {
    Tap(OpenHome().btn_Play);
    ASSERT_TRUE(RunUntil(
        [&] {
            GameManager* gm = GameManager::Instance();
            return gm && gm->State == ropemaze::GameState::Playing;
        },
        6));
    GameManager& gm = *GameManager::Instance();
    ropemaze::UserData::Instance().IncreaseGold(7);  // as a coin picked up in the level

    Tap(gm.btn_Pause);
    Settle();
    ASSERT_TRUE(gm.go_popupSure->ActiveSelf());
    Tap(gm.btn_SureQuit);
    EXPECT_TRUE(ropemaze::Loader::Existing()->IsShowing());
    ASSERT_TRUE(RunUntil(
        [&] {
            return ActiveSceneName() == "HomeScene" && !ropemaze::Loader::Existing()->IsShowing();
        },
        5));
    ropemaze::HomeScene& home = *ropemaze::HomeScene::Instance();
    EXPECT_EQ(home.txt_currentCoin->GetText(), "7") << "coins picked up in the level stay";
    EXPECT_EQ(Profile().CurrentLevel, 0) << "quitting records no result";
    EXPECT_TRUE(Reachable(*home.btn_Play.Get()));
}

TEST_F(FrontPathTest, TheHomeScreenTakesPressesFromTheBlackPointOfTheLoadingScreensClose) {
    ASSERT_NE(engine.Scenes().LoadScene("SplashScene"), nullptr);
    ropemaze::Loader& loader = *ropemaze::Loader::Existing();
    ASSERT_TRUE(RunUntil([&] { return ActiveSceneName() == "HomeScene"; }, 5));
    ropemaze::HomeScene& home = *ropemaze::HomeScene::Instance();
    int frames = 0;
    while (loader.BlocksTouches() && frames++ < 60) {
        EXPECT_FALSE(Reachable(*home.btn_Play.Get()));
        Frame();
    }
    // About half a second after the home screen started under the loading screen.
    EXPECT_GE(frames, 29);
    EXPECT_LE(frames, 32);
    EXPECT_TRUE(loader.IsShowing()) << "the overlay is still clearing";
    EXPECT_TRUE(Reachable(*home.btn_Play.Get()));
    Tap(home.btn_Play);
    EXPECT_TRUE(RunUntil([&] { return ActiveSceneName() == "GameScene"; }, 5));
}

}  // namespace
