// Where the hand stands when a find-item level starts, and the dog's head bringing the item
// home past a trap that sits next to the opening: the real game scene, played with the finger.

#include <gtest/gtest.h>

#include "src/game/CollectionItemConfig.h"
#include "src/game/GameManager.h"
#include "src/game/GameResouces.h"
#include "src/game/MapLegend.h"
#include "src/maze/LevelCheck.h"
#include "src/maze/MazeGraph.h"
#include "tests/src/game/GameSceneFixture.h"

using namespace ropemaze;
using game_test::GameSceneTest;

namespace {

void ExpectNear(engine::Vector3 got, engine::Vector3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
}

// The level check keeps traps off the hand's way home using the pose it expects the game to
// give; this holds it to the real setups and every dog figure, one level per entry side.
TEST_F(GameSceneTest, TheHandStartsWhereTheLevelCheckExpectsIt) {
    struct Case {
        int level;
        CellWallOpen side;
    } cases[] = {{0, CellWallOpen::Left}, {10, CellWallOpen::Right}, {13, CellWallOpen::Up}, {21, CellWallOpen::Down}};
    const auto& dogs = GameResouces::Instance().GetItemCollectionConfigs(CollectionItemType::Dog);
    ASSERT_FALSE(dogs.empty());
    for (const CollectionItemConfig* dog : dogs)
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", dog " << dog->ItemId);
        Profile().OwnItemCollection(CollectionItemType::Dog, dog->ItemId);
        Profile().EquipItemCollection(CollectionItemType::Dog, dog->ItemId);
        GameManager& gm = Load(c.level);
        UntilPlaying(gm);
        const LevelPrefab& layout = *gm.CurrentLevelPrefab;
        ASSERT_EQ(layout.EnterFrom, c.side);
        ASSERT_EQ(gm.GameMode, GamePlayType::FindItemInMaze);
        ASSERT_EQ(gm.currentDogConfig(), dog);
        const HandPose pose = ShippedHandPose(c.side);
        ExpectNear(Hand(gm).GetTransform().Position(), layout.StartPos + pose.hand, "hand");
        ExpectNear(Hand(gm).posDefaut, layout.StartPos + pose.anchor, "rope anchor");
    }
}

// Entered from the right, the dog's mouth stands on the wall line above the opening, so the
// head's last steps home count as the cell above the start. The level keeps its trap in
// that side branch, but no longer in that cell, and bringing the item home wins.
TEST_F(GameSceneTest, TheItemComesHomePastTheTrapBesideTheOpening) {
    GameManager& gm = Load(5);
    UntilPlaying(gm);
    const LevelPrefab& layout = *gm.CurrentLevelPrefab;
    const MazeGraph g = MazeGraph::FromLayout(layout.Owner());
    HandDrag& hand = Hand(gm);
    const int start = g.CellAt(layout.StartPos);
    const int mouthCell = g.CellAt(hand.GetTransform().Position());
    ASSERT_NE(mouthCell, start) << "the mouth is no longer on the wall line";
    ASSERT_EQ(g.Row(mouthCell), g.Row(start) + 1);
    ASSERT_FALSE(layout.go_Traps.empty());
    std::vector<engine::Vector3> traps;
    for (const auto& t : layout.go_Traps) {
        traps.push_back(t->GetTransform().Position());
        EXPECT_NE(g.CellAt(traps.back()), mouthCell);
    }

    Grab(gm);
    DragThrough({layout.StartPos});
    DragThrough(Route(gm, layout.StartPos, layout.go_Targets[0]->GetTransform().Position(), traps));
    ASSERT_TRUE(RunUntil([&] { return gm.IsEnding() || hand.disabled; }, 20.0f)) << "the head came back";
    EXPECT_FALSE(hand.disabled) << "a trap caught the head";
    engine::Input::ReleaseFinger();
    ASSERT_TRUE(RunUntil([&] { return gm.State == GameState::End; }, 3.0f));
    EXPECT_TRUE(gm.isWin);
}

// Here the walls push the pressed hand up into the cell beside the opening, with a wall
// between it and the entrance: the item must be reachable, round the traps, from there too.
TEST_F(GameSceneTest, AHandPushedBesideTheOpeningStillHasAWayToTheItem) {
    GameManager& gm = Load(38);
    UntilPlaying(gm);
    const LevelPrefab& layout = *gm.CurrentLevelPrefab;
    const MazeGraph g = MazeGraph::FromLayout(layout.Owner());
    HandDrag& hand = Hand(gm);
    Grab(gm);
    Frames(10);
    const engine::Vector3 settled = hand.GetTransform().Position();
    ASSERT_NE(g.CellAt(settled), g.CellAt(layout.StartPos)) << "the hand settled in the entrance cell";
    std::vector<engine::Vector3> traps;
    for (const auto& t : layout.go_Traps) traps.push_back(t->GetTransform().Position());
    const std::vector<engine::Vector3> route =
        Route(gm, settled, layout.go_Targets[0]->GetTransform().Position(), traps);
    ASSERT_FALSE(route.empty()) << "no way round the traps from where the hand stands";
    DragThrough(route);
    // The head walks home along the whole rope at one cell a second.
    ASSERT_TRUE(RunUntil([&] { return gm.IsEnding() || hand.disabled; }, 150.0f)) << "the head came back";
    EXPECT_FALSE(hand.disabled) << "a trap caught the head";
    engine::Input::ReleaseFinger();
    ASSERT_TRUE(RunUntil([&] { return gm.State == GameState::End; }, 3.0f));
    EXPECT_TRUE(gm.isWin);
}

}  // namespace
