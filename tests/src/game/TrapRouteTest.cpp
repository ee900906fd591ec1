// A route played again and again gives the same result at any frame rate: the head's way
// home dips into a trap's cell, and the trap springs every time.

#include <gtest/gtest.h>

#include <algorithm>

#include "src/game/GameManager.h"
#include "src/game/model/MapLegend.h"
#include "src/maze/MazeGraph.h"
#include "tests/src/game/GameSceneFixture.h"

using namespace ropemaze;
using engine::Vector3;
using game_test::GameSceneTest;

namespace {

class TrapRouteTest : public GameSceneTest {
protected:
    // Moves the pressed finger through `points` at 4 units a second in frames of `dt`, and
    // holds it still for a quarter of a second at each point named in `holdAt`.
    void DragAt(float dt, const std::vector<Vector3>& points, const std::vector<size_t>& holdAt) {
        Vector3 at = fingerWorld_;
        for (size_t k = 0; k < points.size(); ++k) {
            for (;;) {
                const Vector3 d = points[k] - at;
                const float len = d.Magnitude(), step = 4.0f * dt;
                at = len <= step ? points[k] : at + d * (step / len);
                engine::Input::MoveFinger(ScreenOf(at));
                Frame(dt);
                if (len <= step) break;
            }
            if (std::find(holdAt.begin(), holdAt.end(), k) != holdAt.end())
                for (float t = 0; t < 0.25f; t += dt) Frame(dt);
        }
        fingerWorld_ = at;
    }

    struct Outcome {
        bool ended = false;
        bool won = false;
    };

    // Level 4 played at frames of `dt`: into the maze, along the route to the item, with a
    // short dip into the trap's cell from the route cell beside it when `dip` is set.
    Outcome Play(float dt, bool dip) {
        GameManager& gm = Load(4);
        UntilPlaying(gm);
        const LevelPrefab& layout = *gm.CurrentLevelPrefab;
        const MazeGraph g = MazeGraph::FromLayout(layout.Owner());
        const Vector3 item = layout.go_Targets.at(0)->GetTransform().Position();
        const int trapCell = g.CellAt(layout.go_Traps.at(0)->GetTransform().Position());
        std::vector<Vector3> path{layout.StartPos};
        std::vector<size_t> holdAt;
        for (int cell : g.Route(g.CellAt(layout.StartPos), g.CellAt(item))) {
            path.push_back(g.Centre(cell));
            const auto& next = g.Neighbours(cell);
            if (dip && std::find(next.begin(), next.end(), trapCell) != next.end()) {
                // An eighth of a cell past the trap cell's edge, and back: the rope records
                // the dip, and the head's way home runs through it.
                const Vector3 here = g.Centre(cell), there = g.Centre(trapCell);
                path.push_back(here + (there - here) * 0.62f);
                holdAt.push_back(path.size() - 1);
                path.push_back(here);
                dip = false;
            }
        }
        EXPECT_FALSE(dip) << "the route passes beside the trap";
        Grab(gm);
        DragAt(dt, path, holdAt);
        Outcome o;
        for (float t = 0; t < 20 && !gm.IsEnding(); t += dt) Frame(dt);
        o.ended = gm.IsEnding();
        o.won = gm.isWin;
        engine::Input::ReleaseFinger();
        Frame(dt);
        return o;
    }
};

TEST_F(TrapRouteTest, TheSameRouteGivesTheSameResultAtEveryFrameRate) {
    for (float fps : {60.0f, 45.0f, 30.0f, 20.0f, 12.0f}) {
        const Outcome dipped = Play(1 / fps, true);
        EXPECT_TRUE(dipped.ended) << fps << " fps";
        EXPECT_FALSE(dipped.won) << "the way home crossed the trap's cell at " << fps << " fps";
        const Outcome clear = Play(1 / fps, false);
        EXPECT_TRUE(clear.ended) << fps << " fps";
        EXPECT_TRUE(clear.won) << "a way home clear of the trap at " << fps << " fps";
    }
}

}  // namespace
