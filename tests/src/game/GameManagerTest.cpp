// Loading a level into the real game scene: layout, markers, coin record, camera, title and
// the start of play.

#include <gtest/gtest.h>

#include "engine/camera/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/game/GameManager.h"
#include "src/game/ObjectCoin.h"
#include "src/game/model/MazeRunnerDogPrefab.h"
#include "tests/src/game/GameSceneFixture.h"

using namespace ropemaze;
using game_test::GameSceneTest;

namespace {

// The size is half the larger of rows + h and (columns + w) / aspect, grown by the margin on both
// sides, a factor of 1 + 2 x margin. In the first case the width gives 10 / 0.5 / 2 x 1.1 = 11 and
// the height 18 / 2 x 1.1 = 9.9. In the last, w widens the maze to 6 columns, and 6 / 0.5625 / 2 =
// 5.3333 beats the height's 3.
TEST(CameraFit, LargerOfTheHeightAndWidthTerms) {
    const struct {
        float columns, rows, w, h, margin, aspect, expected;
    } cases[] = {
        {10, 16, 0, 2, 0.05f, 0.5f, 11.0f},             // width term 11 beats height term 9.9
        {4, 20, 0, 2, 0.05f, 1.0f, 12.1f},              // a tall maze: the height term wins
        {4, 6, 2, 0, 0.0f, 1080.0f / 1920, 5.333333f},  // setup beside the maze, no margin
    };
    for (const auto& c : cases)
        EXPECT_NEAR(
            GameManager::FitOrthographicSize(c.columns, c.rows, c.w, c.h, c.margin, c.aspect),
            c.expected, 1e-4f)
            << c.columns << " x " << c.rows;
}

TEST_F(GameSceneTest, CameraFitsTheMazeAndItsSetup) {
    // Two 10 x 16 mazes on a screen of aspect 0.5 with the shipped margin of 0.12: one entered
    // in the middle (no extra room, the width term 10 x 2 x 0.5 x 1.24 = 12.4 wins), one
    // entered from above, whose setup adds six rows (the height term 22 x 0.5 x 1.24 = 13.64
    // wins).
    const struct {
        int level;
        float expected;
    } cases[] = {{31, 12.4f}, {32, 13.64f}};
    for (const auto& c : cases) {
        // The size has to be set before Load, because the camera is fitted while the level loads.
        engine::Screen::SetSize(960, 1920);
        GameManager& gm = Load(c.level);
        // Put back before the first ASSERT, which leaves the test on failure and would otherwise
        // pass this screen size on to the tests after it.
        engine::Screen::ResetSize();
        ASSERT_TRUE(gm.CurrentLevelPrefab);
        ASSERT_EQ(gm.CurrentLevelPrefab->MazeSize.x, 10);
        ASSERT_EQ(gm.CurrentLevelPrefab->MazeSize.y, 16);
        EXPECT_NEAR(gm.CameraMain->OrthographicSize(), c.expected, 1e-4f) << "level " << c.level;
    }
}

// Levels count from 0 inside the game and from 1 on screen, so index 0 goes with the title "Level
// 1". The layout's markers are the reference here: each target and coin marker must have yielded
// one object.
TEST_F(GameSceneTest, LevelZeroLoadsItsLayoutMarkersAndANewCoinRecord) {
    GameManager& gm = Load(0);
    ASSERT_TRUE(gm.CurrentLevelPrefab);
    EXPECT_EQ(gm.CurrentLevelPrefab->Owner().Name(), "level 0");
    EXPECT_EQ(gm.txt_gameTitle->GetText(), "Level 1");
    EXPECT_EQ(gm.State, GameState::Wait);
    EXPECT_EQ(gm.GameMode, GamePlayType::FindItemInMaze);

    const LevelPrefab& layout = *gm.CurrentLevelPrefab;
    EXPECT_EQ(gm.go_ItemToFind.size(), layout.go_Targets.size());
    ASSERT_EQ(gm.go_coins.size(), layout.go_Coins.size());
    for (size_t i = 0; i < gm.go_coins.size(); ++i) {
        const auto* coin = gm.go_coins[i]->GetComponent<ObjectCoin>();
        ASSERT_NE(coin, nullptr);
        EXPECT_EQ(coin->CoinReward, layout.go_Coins[i]->CoinValue);
        EXPECT_EQ(gm.go_coins[i]->Parent(), &layout.go_Coins[i]->Owner()) << "placed on its marker";
    }
    LevelSavedUserData* record = gm.currentSavedUserData();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->LevelIndex, 0);
    // The map holds one entry per coin marker, and 0 means not yet collected, so a first visit
    // starts with zeros only.
    EXPECT_EQ(record->collectedMap, std::vector<int32_t>(layout.go_Coins.size(), 0));

    // The figures stand beside the entrance, and the dog's head rides on the hand.
    ASSERT_TRUE(gm.goDog);
    ASSERT_TRUE(gm.goChar);
    ASSERT_TRUE(gm.mouth);
    EXPECT_TRUE(gm.mouth->Owner().IsDescendantOf(Hand(gm).Owner()));
    EXPECT_LT(gm.goDog->GetTransform().Position().x, layout.StartPos.x)
        << "level 0 is entered from the left";

    UntilPlaying(gm);
    EXPECT_EQ(gm.txt_Level->GetText(), "Level 1");
    Frames(40);  // the cover fades out in 0.5 s
    EXPECT_NEAR(gm.img_FullScreenBlack->GetColor().a, 0.0f, 1e-4f);
}

// Frames last 1/60 s: 100 of them end before the 1.8 s mark and 110 just after it. The cover must
// still be fully opaque at the first check, since its fade belongs to the start of play. The exact
// count of one also catches a start event raised again on a following frame.
TEST_F(GameSceneTest, PlayStartsWhenTheTitleHasZoomedOut) {
    GameManager& gm = Load(0);
    int starts = 0;
    GameManager::OnGameStart.Subscribe([&starts] { ++starts; });
    Frames(100);  // 1.67 s: the title still holds
    EXPECT_EQ(gm.State, GameState::Wait);
    EXPECT_EQ(gm.img_FullScreenBlack->GetColor().a, 1.0f);
    Frames(10);  // past 1.8 s
    EXPECT_EQ(gm.State, GameState::Playing);
    EXPECT_EQ(starts, 1);
}

TEST_F(GameSceneTest, AStoredCoinMapLeavesCollectedCoinsOut) {
    // Level 10 has three coin markers; the third was picked up in an earlier visit.
    Profile().LevelUserData.push_back({10, {0, 0, 1}});
    GameManager& gm = Load(10);
    ASSERT_TRUE(gm.coins.has_value());
    // The two lists differ in shape: coins keeps a slot for each marker, with an empty reference
    // where the coin was taken, so its indexes match the saved map. go_coins holds just the coins
    // present, here 2 of 3, and must not contain the empty reference.
    ASSERT_EQ(gm.coins->size(), 3u);
    EXPECT_TRUE((*gm.coins)[0]);
    EXPECT_TRUE((*gm.coins)[1]);
    EXPECT_FALSE((*gm.coins)[2]);
    EXPECT_EQ(gm.go_coins.size(), 2u);
    for (const auto& c : gm.go_coins) EXPECT_NE(c.Get(), (*gm.coins)[2].Get());
}

// Level 60 has no layout of its own, so one from 39 to 59 is played in its place. CurrentLevel and
// the title keep the requested number, while the coin record belongs to the layout. The test
// accepts any layout in that range, but its name and the record must agree.
TEST_F(GameSceneTest, ALevelPastTheAuthoredOnesUsesTheRecordOfTheLayoutPlayed) {
    GameManager& gm = Load(60);
    ASSERT_TRUE(gm.CurrentLevelPrefab);
    EXPECT_EQ(gm.CurrentLevel, 60);
    EXPECT_EQ(gm.txt_gameTitle->GetText(), "Level 61");
    const LevelSavedUserData* record = gm.currentSavedUserData();
    ASSERT_NE(record, nullptr);
    EXPECT_GE(record->LevelIndex, 39);
    EXPECT_LE(record->LevelIndex, 59);
    EXPECT_EQ(gm.CurrentLevelPrefab->Owner().Name(), "level " + std::to_string(record->LevelIndex));
}

// In this mode the dog hangs under the hand's go_MazeRunner object instead of lending its head to
// the hand, and the single item to find marks the goal.
TEST_F(GameSceneTest, MazeRunnerLevelPutsTheRunnerOnTheHandsStart) {
    GameManager& gm = Load(3);
    ASSERT_EQ(gm.GameMode, GamePlayType::MazeRunner);
    ASSERT_EQ(gm.go_ItemToFind.size(), 1u);
    HandDrag& hand = Hand(gm);
    const engine::Vector3 start = gm.CurrentLevelPrefab->StartPos;
    EXPECT_NEAR(engine::Vector3::Distance(hand.GetTransform().Position(), start), 0, 1e-4f);
    ASSERT_TRUE(gm.goDog);
    ASSERT_TRUE(hand.go_MazeRunner);
    EXPECT_TRUE(gm.goDog->Owner().IsDescendantOf(*hand.go_MazeRunner));
    EXPECT_FALSE(gm.mouth) << "no dog's head in a maze-runner level";
    // The character waits at the goal.
    EXPECT_LT(engine::Vector3::Distance(gm.goChar->GetTransform().Position(),
                                        gm.go_ItemToFind[0]->GetTransform().Position()),
              1.0f);
}

// Makes the same drag twice, before and after play starts, so that the state of the game is the
// one difference between being ignored and being followed.
TEST_F(GameSceneTest, TouchesBeforePlayStartsAreIgnored) {
    GameManager& gm = Load(0);
    HandDrag& hand = Hand(gm);
    const engine::Vector3 before = hand.GetTransform().Position();
    const engine::Vector3 entrance = gm.CurrentLevelPrefab->StartPos;
    Grab(gm);
    DragThrough({entrance}, 4.0f, 5);
    EXPECT_EQ(gm.State, GameState::Wait);
    EXPECT_FALSE(hand.EnableMove);
    EXPECT_NEAR(engine::Vector3::Distance(hand.GetTransform().Position(), before), 0, 1e-4f);
    // The finger is lifted and a frame passes so that the next Grab is a new touch, not the
    // continuation of one that began while the game was waiting.
    engine::Input::ReleaseFinger();
    Frame();

    UntilPlaying(gm);
    Grab(gm);
    EXPECT_TRUE(hand.EnableMove);
    DragThrough({entrance}, 4.0f, 20);
    EXPECT_LT(engine::Vector3::Distance(hand.GetTransform().Position(), entrance), 0.2f)
        << "the same drag moves it now";
}

TEST_F(GameSceneTest, QuitConfirmationOpensAndCloses) {
    GameManager& gm = Load(0);
    UntilPlaying(gm);
    gm.OnClickPause();
    // Fifteen frames, a quarter of a second, are enough for the panel to reach full scale, and
    // later for the popup to close and turn inactive.
    Frames(15);
    EXPECT_TRUE(gm.go_popupSure->ActiveSelf());
    EXPECT_NEAR(gm.rct_SurePanel->GetTransform().LocalScale().x, 1.0f, 1e-3f);
    EXPECT_EQ(gm.State, GameState::Playing) << "the level runs on behind the confirmation";
    gm.OnClickSureBack();
    Frames(15);
    EXPECT_FALSE(gm.go_popupSure->ActiveSelf());
}

// A scene that leaves out the confirmation's own buttons still gets a working controller.
TEST_F(GameSceneTest, WithoutTheConfirmationButtonsTheControllerStartsAndPauseOpens) {
    // Set first because the controller loads the profile's current level when it starts; no call
    // to Load is made here.
    Profile().CurrentLevel = 0;
    auto& popup = engine::SceneObject::Create("sure");
    popup.SetActive(false);
    auto& panelObject = engine::SceneObject::Create("panel");
    panelObject.SetParent(&popup, false);
    auto& panel = panelObject.AddComponent<engine::RectTransform>();
    auto& pause = engine::SceneObject::Create("pause").AddComponent<engine::Button>();
    auto& root = engine::SceneObject::Create("controller");
    root.SetActive(false);  // the fields are set before the controller is created
    auto& gm = root.AddComponent<GameManager>();
    gm.btn_Pause = &pause;
    gm.go_popupSure = &popup;
    gm.rct_SurePanel = &panel;
    // Activating the root is what starts the controller, by which time its three fields are filled
    // in. The frame after it lets the start-up finish.
    root.SetActive(true);
    Frame();
    ASSERT_EQ(GameManager::Instance(), &gm);
    EXPECT_TRUE(gm.CurrentLevelPrefab) << "the level loaded";

    // Goes through the button rather than calling OnClickPause, so it also proves that start-up
    // got as far as connecting the pause button although the other buttons are absent.
    pause.Click();
    Frames(15);
    EXPECT_TRUE(popup.ActiveSelf());
    EXPECT_NEAR(panel.GetTransform().LocalScale().x, 1.0f, 1e-3f);
}

TEST_F(GameSceneTest, WithoutAdvertsTheInterstitialContinuationRunsAtOnce) {
    GameManager& gm = Load(0);
    for (bool noAd : {true, false}) {
        Profile().noAd = noAd;
        int runs = 0;
        gm.TryShowInter([&runs] { ++runs; });
        // Read straight after the call with no frame in between, so the continuation has to run
        // inside TryShowInter, and exactly once, whether or not the profile has adverts turned
        // off.
        EXPECT_EQ(runs, 1) << "noAd " << noAd;
        if (!noAd) {
            EXPECT_NE(gm.lastTimeShowInter, DateTime::MinValue()) << "a request was made";
        }
    }
}

}  // namespace
