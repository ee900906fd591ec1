// The runner dog of a maze-runner level, as the player sees it: it stands inside its start
// cell, and a press anywhere on its drawn body or head starts the path. The real game scene.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/animation/Figure.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "src/game/GameManager.h"
#include "src/game/model/MazeRunnerDogPrefab.h"
#include "src/maze/MazeGraph.h"
#include "tests/src/game/GameSceneFixture.h"

using namespace ropemaze;
using game_test::GameSceneTest;

namespace {

constexpr int kFirstRunnerLevel = 3;

engine::Figure& RunnerFigure(GameManager& gm) {
    MazeRunnerDogPrefab* dog = gm.goDog.Get();
    EXPECT_NE(dog, nullptr);
    engine::Figure* figure = dog ? dog->Skeleton.Get() : nullptr;
    EXPECT_NE(figure, nullptr);
    return *figure;
}

// The centre of a named part's drawn quad.
engine::Vector3 PartCentre(engine::Figure& figure, std::string_view part) {
    const int i = figure.data.Get() ? figure.data.Get()->FindPart(part) : -1;
    engine::Vector3 corners[4];
    EXPECT_TRUE(i >= 0 && figure.PartCorners(static_cast<size_t>(i), corners)) << part;
    return (corners[0] + corners[2]) * 0.5f;
}

TEST_F(GameSceneTest, TheRunnerDogStandsInsideItsStartCell) {
    GameManager& gm = Load(kFirstRunnerLevel);
    UntilPlaying(gm);
    ASSERT_EQ(gm.GameMode, GamePlayType::MazeRunner);
    const LevelPrefab& layout = *gm.CurrentLevelPrefab;
    const MazeGraph g = MazeGraph::FromLayout(layout.Owner());
    const engine::Vector3 centre = g.Centre(g.CellAt(layout.StartPos));
    // A few frames of its run pose, so the check holds for the figure as it animates.
    for (int frame = 0; frame < 30; frame += 10) {
        Frames(10);
        const engine::Bounds b = RunnerFigure(gm).WorldBounds();
        SCOPED_TRACE(testing::Message() << "frame " << frame << ": bounds " << b.Min().x << ","
                                        << b.Min().y << " .. " << b.Max().x << "," << b.Max().y
                                        << ", cell centre " << centre.x << "," << centre.y);
        EXPECT_GT(b.extents.x, 0.2f) << "the figure shows";
        EXPECT_GE(b.Min().x, centre.x - 0.5f);
        EXPECT_LE(b.Max().x, centre.x + 0.5f);
        EXPECT_GE(b.Min().y, centre.y - 0.5f);
        EXPECT_LE(b.Max().y, centre.y + 0.5f);
    }
}

// Each press is made on a fresh scene: the press lands on what the player sees, and the hand
// takes it, ready to draw, its glove showing only while the finger is down.
TEST_F(GameSceneTest, APressOnTheRunnerDogsBodyOrHeadStartsThePath) {
    const char* where[] = {"centre", "body", "head"};
    for (const char* at : where) {
        SCOPED_TRACE(at);
        GameManager& gm = Load(kFirstRunnerLevel);
        UntilPlaying(gm);
        ASSERT_EQ(gm.GameMode, GamePlayType::MazeRunner);
        engine::Figure& figure = RunnerFigure(gm);
        const engine::Vector3 point =
            std::string_view(at) == "centre" ? figure.WorldBounds().center : PartCentre(figure, at);
        HandDrag& hand = Hand(gm);
        ASSERT_FALSE(hand.EnableMove);
        EXPECT_FALSE(hand.srHand->Enabled()) << "at rest the dog, not a glove, is pressed";
        engine::Input::PressFinger(ScreenOf(point));
        Frame();
        EXPECT_TRUE(hand.EnableMove)
            << "the press at " << point.x << "," << point.y << " did not reach the hand at "
            << hand.GetTransform().Position().x << "," << hand.GetTransform().Position().y;
        EXPECT_EQ(hand.TouchCount, 1);
        EXPECT_TRUE(hand.srHand->Enabled()) << "the glove marks the tip of the path drawn";
        engine::Input::ReleaseFinger();
        Frame();
        EXPECT_FALSE(hand.srHand->Enabled()) << "let go, the path and its glove go";
    }
}

// Turning to face its run (the route to the flag goes both ways), the dog keeps the size it
// stood at, so it never grows over the walls of the corridors it runs through.
TEST_F(GameSceneTest, TheRunnerDogKeepsItsSizeWhenItTurns) {
    GameManager& gm = Load(kFirstRunnerLevel);
    UntilPlaying(gm);
    const LevelPrefab& layout = *gm.CurrentLevelPrefab;
    engine::Figure& figure = RunnerFigure(gm);
    Grab(gm);
    DragThrough(Route(gm, layout.StartPos, layout.go_Targets[0]->GetTransform().Position()), 4.0f,
                0);
    ASSERT_TRUE(Hand(gm).IsMoveBack()) << "the run has started";
    bool turned = false;
    float widest = 0;
    for (int i = 0; i < 300 && !gm.IsEnding(); ++i) {
        Frame();
        turned = turned || figure.GetTransform().LocalScale().x < 0;
        widest = std::max(widest, figure.WorldBounds().Size().x);
    }
    // Cells are one unit wide; the run's widest stride stays clear of both walls.
    EXPECT_LT(widest, 0.95f);
    EXPECT_TRUE(turned) << "the run never turned the dog";
    EXPECT_TRUE(gm.IsEnding());
}

}  // namespace
