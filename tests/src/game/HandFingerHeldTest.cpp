// A finger already on the dog's head when play starts: the real game scene and input path.

#include <gtest/gtest.h>

#include "engine/physics/Rigidbody2D.h"
#include "src/game/GameManager.h"
#include "tests/src/game/GameSceneFixture.h"

using namespace ropemaze;
using game_test::GameSceneTest;

namespace {

// Presses the hand while the game is still in its Wait state, keeps the finger down until play
// starts, and checks that this uncounted press leaves the touch count at 0 and sends nothing home
// when it ends. An ordinary press, drag and release then has to count as usual on the same hand.
TEST_F(GameSceneTest, AFingerPressedDuringTheTitleDoesNotSpoilTheNextRelease) {
    GameManager& gm = Load(0);
    HandDrag& hand = Hand(gm);
    hand.MoveBackWhenReleaseFinger = true;  // letting go sends the head home
    Grab(gm);
    ASSERT_EQ(gm.State, GameState::Wait) << "the press came during the title";
    UntilPlaying(gm);
    engine::Input::ReleaseFinger();
    Frame();
    EXPECT_EQ(hand.TouchCount, 0);
    EXPECT_FALSE(hand.IsMoveBack()) << "a release without a counted press does nothing";

    const engine::Vector3 home = hand.GetTransform().Position();
    Grab(gm);
    EXPECT_TRUE(hand.EnableMove);
    DragThrough({gm.CurrentLevelPrefab->StartPos});
    // The drag must carry the head more than 0.3 from home, well over the 0.05 allowed on return,
    // so a head that never moved cannot pass as one that came back.
    ASSERT_GT((hand.GetTransform().Position() - home).Magnitude(), 0.3f)
        << "the drag moved the head";
    engine::Input::ReleaseFinger();
    Frame();
    EXPECT_EQ(hand.TouchCount, 0);
    EXPECT_FALSE(hand.EnableMove);
    EXPECT_TRUE(hand.IsMoveBack()) << "the release sends the head home";
    ASSERT_TRUE(RunUntil([&] { return !hand.IsMoveBack(); }, 10.0f));
    Frames(5);
    EXPECT_LT((hand.GetTransform().Position() - home).Magnitude(), 0.05f) << "back at its start";
    EXPECT_EQ(hand.rig->BodyType(), engine::RigidbodyType2D::Kinematic);
}

}  // namespace
