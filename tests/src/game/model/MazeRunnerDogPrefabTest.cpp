/*
 * Checks which animation MazeRunnerDogPrefab plays on its interface figure at the end of a level
 * and when idle. The outcome comes from a callback set on the class, which each case replaces
 * before calling PlayAnimUIEnd. The figure then tells which animation was chosen, and the captured
 * log which argument was passed.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimationTypes.h"
#include "engine/animation/FigureData.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/RenderTypes.h"
#include "src/game/model/MazeRunnerDogPrefab.h"
#include "tests/support/TestEngine.h"

using namespace ropemaze;

namespace {

class MazeRunnerDogPrefabTest : public testing_support::EngineTest {
protected:
    MazeRunnerDogPrefabTest() {
        engine::RegisterRenderTypes();
        engine::RegisterAnimationTypes();
        auto& object = engine::SceneObject::Create("dog UI");
        figure = &object.AddComponent<engine::Figure>();
        figure->data = engine::Resources::Load<engine::FigureData>("UI/Engine/TestFigure");
        skin = &object.AddComponent<MazeRunnerDogPrefab>();
        skin->SkeletonUI = figure;
    }
    // The outcome source is static and would outlive the test, while the lambda set below refers
    // to a local case. Clearing it keeps a later test from calling into a dead stack frame.
    ~MazeRunnerDogPrefabTest() override { MazeRunnerDogPrefab::SetLevelOutcomeSource(nullptr); }

    engine::Figure* figure = nullptr;
    MazeRunnerDogPrefab* skin = nullptr;
};

TEST_F(MazeRunnerDogPrefabTest, EndPoseFollowsTrapsAndTheLevelResultNotTheArgument) {
    ASSERT_NE(figure->data.Get(), nullptr);
    const struct {
        bool hasTraps, won, isWin;
        const char* animation;
    } cases[] = {
        {false, false, false, "win_loop"},  // no traps at all: always the happy pose
        {false, false, true, "win_loop"},  {true, true, false, "win_loop"},
        {true, false, true, "lose_loop"},  {true, false, false, "lose_loop"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hasTraps << c.won << c.isWin);
        MazeRunnerDogPrefab::SetLevelOutcomeSource([&] {
            return MazeRunnerDogPrefab::LevelOutcome{c.hasTraps, c.won};
        });
        engine::LogCapture log;
        skin->PlayAnimUIEnd(c.isWin);
        EXPECT_EQ(figure->CurrentAnimation(0), c.animation);
        // The argument shows up only in the log. With traps, a won level and isWin false, the log
        // says "Win = False" while the figure plays win_loop.
        EXPECT_TRUE(log.Contains(c.isWin ? "Win = True" : "Win = False"));
    }
    skin->PlayAnimUIIdle();
    EXPECT_EQ(figure->CurrentAnimation(0), "idle");
}

TEST_F(MazeRunnerDogPrefabTest, WithoutInterfaceFigureOnlyTheLogLineIsWritten) {
    skin->SkeletonUI = nullptr;
    // Started directly on the figure as a marker: if the skin still reached the figure, "run"
    // would be replaced.
    figure->Play("run");
    engine::LogCapture log;
    skin->PlayAnimUIEnd(false);
    skin->PlayAnimUIIdle();
    EXPECT_TRUE(log.Contains("Win = False"));
    EXPECT_EQ(figure->CurrentAnimation(0), "run");
}

}  // namespace
