// Where the hand stands when a find-item level starts, and the dog's head bringing the item
// home past a trap that sits next to the opening: the real game scene, played with the finger.

#include <gtest/gtest.h>

#include "src/game/GameManager.h"
#include "src/game/model/CollectionItemConfig.h"
#include "src/game/model/GameResouces.h"
#include "src/game/model/MapLegend.h"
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
    } cases[] = {{0, CellWallOpen::Left},
                 {10, CellWallOpen::Right},
                 {13, CellWallOpen::Up},
                 {21, CellWallOpen::Down}};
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

// Entered from the right with a trap in a side branch near the opening: the hand starts in
// the entrance's corridor, so it reads the entrance cell or nothing, never the cell beside the
// opening, and bringing the item home past the trap wins.
TEST_F(GameSceneTest, TheItemComesHomePastTheTrapBesideTheOpening) {
    GameManager& gm = Load(5);
    UntilPlaying(gm);
    const LevelPrefab& layout = *gm.CurrentLevelPrefab;
    ASSERT_EQ(layout.EnterFrom, CellWallOpen::Right);
    const MazeGraph g = MazeGraph::FromLayout(layout.Owner());
    HandDrag& hand = Hand(gm);
    const int start = g.CellAt(layout.StartPos);
    const int mouthCell = g.CellAt(hand.GetTransform().Position());
    EXPECT_TRUE(mouthCell == start || mouthCell < 0) << "the hand starts in cell " << mouthCell;
    EXPECT_NEAR(hand.GetTransform().Position().y, layout.StartPos.y, 1e-4f)
        << "off the entrance's centre line";
    ASSERT_FALSE(layout.go_Traps.empty());
    std::vector<engine::Vector3> traps;
    for (const auto& t : layout.go_Traps) traps.push_back(t->GetTransform().Position());

    Grab(gm);
    DragThrough({layout.StartPos});
    DragThrough(Route(gm, layout.StartPos, layout.go_Targets[0]->GetTransform().Position(), traps));
    ASSERT_TRUE(RunUntil([&] { return gm.IsEnding() || hand.disabled; }, 20.0f))
        << "the head came back";
    EXPECT_FALSE(hand.disabled) << "a trap caught the head";
    engine::Input::ReleaseFinger();
    ASSERT_TRUE(RunUntil([&] { return gm.State == GameState::End; }, 3.0f));
    EXPECT_TRUE(gm.isWin);
}

// Pressed, the hand settles where the walls let its body be: in the entrance cell, not pushed
// into the cell beside the opening, and from there it reaches the item round the traps.
TEST_F(GameSceneTest, APressedHandSettlesInTheEntranceAndReachesTheItem) {
    GameManager& gm = Load(38);
    UntilPlaying(gm);
    const LevelPrefab& layout = *gm.CurrentLevelPrefab;
    const MazeGraph g = MazeGraph::FromLayout(layout.Owner());
    HandDrag& hand = Hand(gm);
    Grab(gm);
    Frames(10);
    const engine::Vector3 settled = hand.GetTransform().Position();
    const int settledCell = g.CellAt(settled);
    EXPECT_TRUE(settledCell == g.CellAt(layout.StartPos) || settledCell < 0)
        << "the hand was pushed into cell " << settledCell;
    std::vector<engine::Vector3> traps;
    for (const auto& t : layout.go_Traps) traps.push_back(t->GetTransform().Position());
    const std::vector<engine::Vector3> route =
        Route(gm, layout.StartPos, layout.go_Targets[0]->GetTransform().Position(), traps);
    ASSERT_FALSE(route.empty()) << "no way round the traps from the entrance";
    DragThrough({layout.StartPos});
    DragThrough(route);
    // The head walks home along the whole rope at one cell a second.
    ASSERT_TRUE(RunUntil([&] { return gm.IsEnding() || hand.disabled; }, 150.0f))
        << "the head came back";
    EXPECT_FALSE(hand.disabled) << "a trap caught the head";
    engine::Input::ReleaseFinger();
    ASSERT_TRUE(RunUntil([&] { return gm.State == GameState::End; }, 3.0f));
    EXPECT_TRUE(gm.isWin);
}

}  // namespace
