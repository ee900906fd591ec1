// The owner waiting at the flag of a maze-runner level, as the player sees it: inside the
// goal's cell with the goal's ring and flag, and taller than the runner dog without dwarfing
// it. The real game scene.

#include <gtest/gtest.h>

#include "engine/animation/Figure.h"
#include "src/game/GameManager.h"
#include "src/game/model/MazeRunnerDogPrefab.h"
#include "src/maze/MazeGraph.h"
#include "tests/src/game/GameSceneFixture.h"

using namespace ropemaze;
using game_test::GameSceneTest;

namespace {

engine::Bounds DrawnBounds(const engine::Ref<MazeRunnerDogPrefab>& skin) {
    const MazeRunnerDogPrefab* figure = skin.Get();
    EXPECT_NE(figure, nullptr);
    const engine::Figure* drawn = figure ? figure->Skeleton.Get() : nullptr;
    EXPECT_NE(drawn, nullptr);
    return drawn ? drawn->WorldBounds() : engine::Bounds{};
}

// The first runner level, one in the middle and the last (small, middling and the largest
// mazes, each with another owner).
TEST_F(GameSceneTest, TheOwnerStandsInsideTheGoalCellTallerThanTheRunnerDog) {
    for (int level : {3, 27, 59}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        GameManager& gm = Load(level);
        UntilPlaying(gm);
        ASSERT_EQ(gm.GameMode, GamePlayType::MazeRunner);
        const LevelPrefab& layout = *gm.CurrentLevelPrefab;
        const MazeGraph g = MazeGraph::FromLayout(layout.Owner());
        const engine::Vector3 centre =
            g.Centre(g.CellAt(layout.go_Targets.front()->GetTransform().Position()));
        const engine::Bounds owner = DrawnBounds(gm.goChar);
        const engine::Bounds dog = DrawnBounds(gm.goDog);
        SCOPED_TRACE(testing::Message() << "owner " << owner.Min().x << "," << owner.Min().y
                                        << " .. " << owner.Max().x << "," << owner.Max().y
                                        << ", goal cell centre " << centre.x << "," << centre.y);
        // Cells are one unit wide: the figure keeps off the walls on all four sides.
        EXPECT_GE(owner.Min().x, centre.x - 0.5f);
        EXPECT_LE(owner.Max().x, centre.x + 0.5f);
        EXPECT_GE(owner.Min().y, centre.y - 0.5f);
        EXPECT_LE(owner.Max().y, centre.y + 0.5f);
        EXPECT_GT(owner.Size().y, 0.6f) << "the owner reads at a glance";
        EXPECT_GT(owner.Size().y, dog.Size().y) << "a dog smaller than a person";
        EXPECT_GT(dog.Size().y, 0.6f * owner.Size().y) << "but not a toy beside them";
        // The goal's ring and flag behind the owner keep off the walls too.
        const engine::Figure* goal =
            gm.go_ItemToFind.front()->GetComponentInChildren<engine::Figure>();
        ASSERT_NE(goal, nullptr);
        const engine::Bounds flag = goal->WorldBounds();
        EXPECT_GE(flag.Min().x, centre.x - 0.5f);
        EXPECT_LE(flag.Max().x, centre.x + 0.5f);
        EXPECT_GE(flag.Min().y, centre.y - 0.5f);
        EXPECT_LE(flag.Max().y, centre.y + 0.44f) << "the flag reaches the wall above";
    }
}

}  // namespace
