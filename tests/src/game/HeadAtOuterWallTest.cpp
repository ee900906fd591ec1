// The dog's head on the hand is what the walls stop: pushed hard against the maze's outer
// wall it stays inside the maze, and pressed where it starts it is not thrown about.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/animation/Figure.h"
#include "engine/physics/CircleCollider2D.h"
#include "src/game/GameManager.h"
#include "src/game/model/LevelPrefab.h"
#include "src/game/model/MapLegend.h"
#include "src/game/model/MazeRunnerDogPrefab.h"
#include "src/maze/LevelCheck.h"
#include "src/maze/MazeGraph.h"
#include "tests/src/game/GameSceneFixture.h"

using namespace ropemaze;
using game_test::GameSceneTest;

namespace {

constexpr float kWallHalf = 0.05f;  // the walls are 0.1 thick, centred on the cell borders

engine::Bounds HeadBounds(GameManager& gm) {
    return gm.mouth->Skeleton->WorldBounds();
}

// Half the head's size as it stands at level start, facing along a side of the maze. Turned
// to face a diagonal its pictures' box grows, but the head drawn in them is roundish: this is
// how far it reaches from its centre whichever way it faces.
float HeadReach(GameManager& gm) {
    const engine::Bounds b = HeadBounds(gm);
    return std::max(b.extents.x, b.extents.y);
}

TEST_F(GameSceneTest, AHeadPushedIntoTheOuterWallStaysInsideTheMaze) {
    struct Case {
        int level;
        bool lastCell;  // push out of the top-right cell, else the bottom-left one
    } cases[] = {{0, false}, {0, true}, {21, false}, {21, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "level " << c.level << (c.lastCell ? " top right" : " bottom left"));
        GameManager& gm = Load(c.level);
        UntilPlaying(gm);
        ASSERT_EQ(gm.GameMode, GamePlayType::FindItemInMaze);
        const float headReach = HeadReach(gm);
        const LevelPrefab& layout = *gm.CurrentLevelPrefab;
        const MazeGraph g = MazeGraph::FromLayout(layout.Owner());
        const int corner = c.lastCell ? g.CellCount() - 1 : 0;
        // Round the items, so that none is taken and the head stays out.
        std::vector<engine::Vector3> items;
        for (const auto& item : layout.go_Targets) items.push_back(item->GetTransform().Position());
        for (const engine::Vector3& item : items)
            ASSERT_NE(g.CellAt(item), corner) << "an item there";
        Grab(gm);
        DragThrough({layout.StartPos});
        DragThrough(Route(gm, layout.StartPos, g.Centre(corner), items));
        ASSERT_EQ(g.CellAt(Hand(gm).GetTransform().Position()), corner);

        // The maze's border: the outer walls' middle.
        const float half = g.CellSize() / 2;
        const engine::Vector3 low = g.Centre(0) - engine::Vector3{half, half, 0};
        const engine::Vector3 high = g.Centre(g.CellCount() - 1) + engine::Vector3{half, half, 0};
        const float out = c.lastCell ? 1.0f : -1.0f;
        struct Push {
            engine::Vector3 away;
            CellWallOpen side;
        } pushes[] = {{{0, 4 * out, 0}, c.lastCell ? CellWallOpen::Up : CellWallOpen::Down},
                      {{4 * out, 0, 0}, c.lastCell ? CellWallOpen::Right : CellWallOpen::Left}};
        for (const Push& p : pushes) {
            if (g.OpenSide(corner) == p.side) continue;
            // Hard against the wall for a second, as a finger dragged far past it.
            DragThrough({g.Centre(corner) + p.away}, 8.0f, 60);
            const engine::Vector3 head = HeadBounds(gm).center;
            const bool vertical = p.away.x == 0;
            const float reach = (vertical ? head.y : head.x) + out * headReach;
            const float wall = vertical ? (out > 0 ? high.y : low.y) : (out > 0 ? high.x : low.x);
            // No further than the wall's far side, and up against it rather than held off.
            EXPECT_LE(out * (reach - wall), kWallHalf) << "head past the outer wall";
            EXPECT_GE(out * (reach - wall), -0.25f) << "head held off the wall";
            DragThrough({g.Centre(corner)}, 8.0f, 20);
        }
        engine::Input::ReleaseFinger();
        Frames(2);
    }
}

// Pressing the hand makes its body dynamic, and the walls push out of it whatever it
// overlaps; the head's larger body must not make that push reach past what the level
// check allows for, on any entry side.
TEST_F(GameSceneTest, APressedHeadStaysWhereItStarts) {
    for (int level : {0, 10, 13, 21}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        GameManager& gm = Load(level);
        UntilPlaying(gm);
        const engine::Vector3 start = Hand(gm).GetTransform().Position();
        Grab(gm);
        Frames(30);
        const engine::Vector3 moved = Hand(gm).GetTransform().Position() - start;
        EXPECT_LE(moved.Magnitude(), LevelCheckOptions{}.handReach);
        engine::Input::ReleaseFinger();
        Frames(2);
    }
}

}  // namespace
