// Levels played with the finger through the real input path: drag the hand along the
// corridors and see the level react.

#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "src/game/GameManager.h"
#include "src/game/ObjectCoin.h"
#include "src/game/model/MapLegend.h"
#include "src/rope/Rope2D.h"
#include "src/ui/PopupEndGame.h"
#include "src/ui/UIPopupUnlock.h"
#include "tests/src/game/GameSceneFixture.h"

using namespace ropemaze;
using game_test::GameSceneTest;

namespace {

engine::Vector3 PositionOf(const engine::Ref<MapLegend>& marker) {
    return marker->GetTransform().Position();
}

TEST_F(GameSceneTest, FetchingTheItemOfLevelZeroWinsIt) {
    GameManager& gm = Load(0);
    UntilPlaying(gm);
    const int gold = Profile().currentGold;
    const LevelPrefab& layout = *gm.CurrentLevelPrefab;
    Grab(gm);
    DragThrough({layout.StartPos});  // in through the opening
    DragThrough(Route(gm, layout.StartPos, PositionOf(layout.go_Targets[0])), 4.0f, 0);
    // Touching the item sends the dog's head back along the rope; the finger plays no part.
    ASSERT_TRUE(RunUntil([&] { return Hand(gm).IsMoveBack() || gm.IsEnding(); }, 5.0f));
    float back = 0;
    for (; back < 20 && !gm.IsEnding(); back += kFrame) Frame();
    ASSERT_TRUE(gm.IsEnding()) << "the item came back";
    // At the level's own pace: about two seconds, not the seven of a walking pace.
    EXPECT_GT(back, 1.2f);
    EXPECT_LT(back, 2.6f);
    engine::Input::ReleaseFinger();
    ASSERT_TRUE(RunUntil([&] { return gm.State == GameState::End; }, 3.0f));
    EXPECT_TRUE(gm.popupEndGame->gameWin);
    EXPECT_GE(Profile().currentGold, gold + 10);
    EXPECT_EQ(Profile().CurrentLevel, 1);
}

TEST_F(GameSceneTest, TheRunnerFollowsTheDrawnPathCollectsACoinAndReachesTheGoal) {
    GameManager& gm = Load(3);  // a maze-runner level
    ASSERT_EQ(gm.GameMode, GamePlayType::MazeRunner);
    UntilPlaying(gm);
    const LevelPrefab& layout = *gm.CurrentLevelPrefab;
    ASSERT_FALSE(layout.go_Coins.empty());
    std::vector<engine::Vector3> traps;
    for (const auto& t : layout.go_Traps) traps.push_back(PositionOf(t));
    const engine::Vector3 coin = PositionOf(layout.go_Coins[0]);
    const engine::Vector3 goal = PositionOf(layout.go_Targets[0]);
    const int coinValue = layout.go_Coins[0]->CoinValue;
    const int gold = Profile().currentGold;

    // Draw a path through the coin's cell to the goal, around the traps.
    std::vector<engine::Vector3> path = Route(gm, layout.StartPos, coin, traps);
    std::vector<engine::Vector3> onward = Route(gm, coin, goal, traps);
    ASSERT_FALSE(path.empty());
    ASSERT_FALSE(onward.empty());
    path.insert(path.end(), onward.begin() + 1, onward.end());
    Grab(gm);
    DragThrough(path, 4.0f, 0);
    // The path reached the goal: the runner runs it, whatever the finger does now, and the
    // glove that drew it goes.
    engine::Input::ReleaseFinger();
    ASSERT_TRUE(Hand(gm).IsMoveBack()) << "the run has started";
    EXPECT_FALSE(Hand(gm).srHand->Enabled()) << "the glove hides when the run starts";
    float run = 0;
    for (; run < 20 && !gm.IsEnding(); run += kFrame) Frame();
    ASSERT_TRUE(gm.IsEnding()) << "the runner reached the goal";
    EXPECT_LT(run, 2.6f) << "a brisk run";
    EXPECT_EQ(Profile().currentGold, gold + coinValue) << "the coin on the way was collected";
    EXPECT_TRUE(gm.isWin);
    ASSERT_TRUE(RunUntil([&] { return gm.State == GameState::End; }, 3.0f));
    // This level unlocks a dog: its popup comes first, and the result after it.
    ASSERT_TRUE(gm.popupUnlock->IsOpen());
    EXPECT_FALSE(gm.popupEndGame->IsShown());
    gm.popupUnlock->OnClickGotIt();
    ASSERT_TRUE(RunUntil([&] { return gm.popupEndGame->IsShown(); }, 1.0f));
    EXPECT_TRUE(gm.popupEndGame->gameWin);
    EXPECT_EQ(Profile().CurrentLevel, 4);
}

TEST_F(GameSceneTest, LettingGoBeforeTheGoalDiscardsThePath) {
    GameManager& gm = Load(3);
    UntilPlaying(gm);
    const LevelPrefab& layout = *gm.CurrentLevelPrefab;
    HandDrag& hand = Hand(gm);
    const engine::Vector3 runnerStart = hand.go_MazeRunner->GetTransform().Position();
    std::vector<engine::Vector3> path =
        Route(gm, layout.StartPos, PositionOf(layout.go_Targets[0]));
    ASSERT_GE(path.size(), 3u);
    path.resize(path.size() / 2);  // half way
    Grab(gm);
    DragThrough(path);
    EXPECT_GT(engine::Vector3::Distance(hand.GetTransform().Position(), layout.StartPos), 0.5f);

    engine::Input::ReleaseFinger();
    Frames(3);
    EXPECT_NEAR(engine::Vector3::Distance(hand.GetTransform().Position(), layout.StartPos), 0,
                1e-3f);
    EXPECT_TRUE(hand.rope2D->WayPoints().empty());
    EXPECT_NEAR(
        engine::Vector3::Distance(hand.go_MazeRunner->GetTransform().Position(), runnerStart), 0,
        1e-3f)
        << "the runner has not moved";
    EXPECT_FALSE(gm.IsEnding());
    EXPECT_EQ(gm.State, GameState::Playing);
}

}  // namespace
