#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/autoplay/LevelMap.h"
#include "app/autoplay/RoutePlanner.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/physics/PhysicsSystem.h"
#include "src/game/GameTypes.h"
#include "src/game/model/LevelPrefab.h"
#include "src/maze/CellScript.h"
#include "src/maze/LevelPlan.h"
#include "tests/support/TestEngine.h"

using namespace ropemaze_app;
using ropemaze::GamePlayType;

namespace {

class RoutePlannerTest : public testing_support::EngineTest {
protected:
    RoutePlannerTest() {
        ropemaze::RegisterGameTypes();
        engine.AddSystem<engine::PhysicsSystem>();  // names the layers the layouts use
    }

    static bool Contains(const std::vector<int>& cells, int c) {
        return std::find(cells.begin(), cells.end(), c) != cells.end();
    }

    // Each step of the leg goes through an open passage, it ends where the target is touched,
    // and the finger's points are the cells' centres (after the approach from outside, in
    // find-item levels).
    static void ExpectWalkable(const LevelMap& map, const RouteLeg& leg,
                               const std::vector<int>& target) {
        ASSERT_FALSE(leg.cells.empty());
        EXPECT_EQ(leg.cells.front(), map.startCell);
        EXPECT_TRUE(Contains(target, leg.cells.back()));
        for (size_t i = 1; i < leg.cells.size(); ++i)
            EXPECT_TRUE(Contains(map.graph.Neighbours(leg.cells[i - 1]), leg.cells[i]))
                << "no passage from cell " << leg.cells[i - 1] << " to " << leg.cells[i];
        const size_t approach = map.mode == GamePlayType::FindItemInMaze ? 1 : 0;
        ASSERT_EQ(leg.points.size(), leg.cells.size() + approach);
        if (approach) {
            // One step outside the entrance, straight through its open side.
            EXPECT_EQ(map.graph.CellAt(leg.points.front()), -1);
            const engine::Vector3 step = leg.points[1] - leg.points[0];
            EXPECT_FLOAT_EQ(step.Magnitude(), map.graph.CellSize());
            const engine::Vector3 inward =
                RoutePlanner::Outward(map.enterFrom) * -map.graph.CellSize();
            EXPECT_NEAR(step.x, inward.x, 1e-4f);
            EXPECT_NEAR(step.y, inward.y, 1e-4f);
        }
        for (size_t i = 0; i < leg.cells.size(); ++i)
            EXPECT_EQ(map.graph.CellAt(leg.points[i + approach]), leg.cells[i]);
    }
};

TEST_F(RoutePlannerTest, EveryShippedLevelHasAWinningLegToEachItemThatAvoidsTraps) {
    for (int n = 0; n < ropemaze::kShippedLevelCount; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        auto* t =
            engine::Resources::Load<engine::Template>("LevelPrefabs/level " + std::to_string(n));
        ASSERT_NE(t, nullptr);
        engine::SceneObject* root = engine::Instantiate(*t);
        ASSERT_NE(root, nullptr);
        const LevelMap map = LevelMap::Read(*root->GetComponent<ropemaze::LevelPrefab>());
        ASSERT_GE(map.startCell, 0);
        RoutePlanner planner(map.graph, map.enterFrom, map.trapCells);
        EXPECT_EQ(planner.HasTraps(), !map.trapCells.empty());
        const bool outside = map.mode == GamePlayType::FindItemInMaze;
        const size_t targetCount = map.mode == GamePlayType::MazeRunner ? 1 : map.targets.size();
        std::vector<int> all;
        for (size_t i = 0; i < targetCount; ++i)
            all.insert(all.end(), map.targets[i].begin(), map.targets[i].end());
        for (size_t i = 0; i < targetCount; ++i) {
            const std::vector<int>& target = map.targets[i];
            auto leg = planner.Leg(map.startCell, outside, target, all, PlayGoal::Win);
            ASSERT_TRUE(leg);
            ExpectWalkable(map, *leg, target);
            EXPECT_EQ(leg->trapCell, -1);
            for (size_t k = 0; k < leg->cells.size(); ++k) {
                const int c = leg->cells[k];
                EXPECT_FALSE(Contains(map.trapCells, c)) << "trap in cell " << c;
                if (k + 1 < leg->cells.size()) {
                    EXPECT_FALSE(Contains(all, c)) << "an item is touched early in cell " << c;
                }
            }
        }
        root->Destroy();
        Frame();
    }
}

TEST_F(RoutePlannerTest, LosingLegsWalkIntoATrapBeforeTheirTargetAndLevelsWithoutTrapsHaveNone) {
    int withTraps = 0;
    for (int n = 0; n < ropemaze::kShippedLevelCount; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        auto* t =
            engine::Resources::Load<engine::Template>("LevelPrefabs/level " + std::to_string(n));
        ASSERT_NE(t, nullptr);
        engine::SceneObject* root = engine::Instantiate(*t);
        const LevelMap map = LevelMap::Read(*root->GetComponent<ropemaze::LevelPrefab>());
        RoutePlanner planner(map.graph, map.enterFrom, map.trapCells);
        const std::vector<int>& target = map.targets.front();
        std::vector<int> all;
        for (const auto& cells : map.targets) all.insert(all.end(), cells.begin(), cells.end());
        const bool outside = map.mode == GamePlayType::FindItemInMaze;
        auto leg = planner.Leg(map.startCell, outside, target, all, PlayGoal::Lose);
        if (map.trapCells.empty()) {
            EXPECT_FALSE(leg);
        } else {
            ++withTraps;
            ASSERT_TRUE(leg);
            ExpectWalkable(map, *leg, target);
            ASSERT_TRUE(Contains(map.trapCells, leg->trapCell));
            // The trap is walked into, and no item is touched before the last cell.
            EXPECT_TRUE(Contains(leg->cells, leg->trapCell));
            for (size_t k = 0; k + 1 < leg->cells.size(); ++k)
                EXPECT_FALSE(Contains(all, leg->cells[k]));
        }
        root->Destroy();
        Frame();
    }
    EXPECT_GT(withTraps, 40);
}

// A maze of 3 columns by 2 rows with every inner passage open, entered from the left at the
// bottom-left cell. Cells are numbered from the bottom-left: 0 1 2 below, 3 4 5 above, so
// the bottom row is the short way from 0 to 2 and the top row the long way round.
engine::SceneObject& RingMaze() {
    auto& root = engine::SceneObject::Create("level");
    auto& parent = engine::SceneObject::Create("Maze Parent", &root);
    auto& maze = engine::SceneObject::Create("Maze", &parent);
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 2; ++y) {
            auto& cell = engine::SceneObject::Create("cell", &maze);
            cell.GetTransform().SetPosition({x + 0.5f, y + 0.5f, 0});
            auto& script = cell.AddComponent<ropemaze::CellScript>();
            auto wall = [&](bool closed) -> engine::SceneObject* {
                return closed ? &engine::SceneObject::Create("wall", &cell) : nullptr;
            };
            script.wallL = wall(x == 0 && y == 1);
            script.wallR = wall(x == 2);
            script.wallU = wall(y == 1);
            script.wallD = wall(y == 0);
        }
    }
    return root;
}

TEST_F(RoutePlannerTest, WinningLegsGoRoundTrapsAndOtherItemsAndLosingLegsDetourIntoATrap) {
    engine::SceneObject& root = RingMaze();
    const ropemaze::MazeGraph graph = ropemaze::MazeGraph::FromLayout(root);
    ASSERT_EQ(graph.CellCount(), 6);
    ASSERT_EQ(graph.OpenSide(0), ropemaze::CellWallOpen::Left);
    // An item at a cell's centre is touched from that cell; one at the middle of the room
    // that cells 1, 2, 4 and 5 make is touched from all four.
    EXPECT_EQ(RoutePlanner::TouchCells(graph, graph.Centre(2), 0.8f), (std::vector<int>{2}));
    const std::vector<int> room = RoutePlanner::TouchCells(graph, {2, 1, 0}, 0.8f);
    EXPECT_EQ(room, (std::vector<int>{5, 1, 2, 4}));

    struct Case {
        std::vector<int> target, traps, others;
        PlayGoal goal;
        std::vector<int> cells;  // empty: no leg
    };
    const Case cases[] = {
        {{2}, {}, {}, PlayGoal::Win, {0, 1, 2}},
        {{2}, {1}, {}, PlayGoal::Win, {0, 3, 4, 5, 2}},
        {{2}, {}, {1}, PlayGoal::Win, {0, 3, 4, 5, 2}},
        // Only the way past the other item avoids the trap: the trap matters more.
        {{2}, {1}, {4}, PlayGoal::Win, {0, 3, 4, 5, 2}},
        {{2}, {1, 4}, {}, PlayGoal::Win, {}},
        {room, {}, {}, PlayGoal::Win, {0, 1}},
        // Losing: into the trap first, then on to the target without touching the other item.
        {{2}, {4}, {1}, PlayGoal::Lose, {0, 3, 4, 5, 2}},
        {{2}, {3}, {}, PlayGoal::Lose, {0, 3, 0, 1, 2}},
        {room, {3}, {}, PlayGoal::Lose, {0, 3, 4}},
        // A trap touched from a cell the item is touched from too: the leg ends in it.
        {room, {4}, {}, PlayGoal::Lose, {0, 3, 4}},
        {{2}, {}, {}, PlayGoal::Lose, {}},
    };
    for (const auto& c : cases) {
        RoutePlanner planner(graph, ropemaze::CellWallOpen::Left, c.traps);
        auto leg = planner.Leg(0, true, c.target, c.others, c.goal);
        if (c.cells.empty()) {
            EXPECT_FALSE(leg);
            continue;
        }
        ASSERT_TRUE(leg);
        EXPECT_EQ(leg->cells, c.cells);
        EXPECT_EQ(leg->trapCell, c.goal == PlayGoal::Lose ? c.traps.front() : -1);
        // The finger comes in from outside the left wall, level with the entrance.
        EXPECT_NEAR(leg->points.front().x, -0.5f, 1e-4f);
        EXPECT_NEAR(leg->points.front().y, 0.5f, 1e-4f);
    }
    // A hand already inside the maze starts from its own cell's centre.
    RoutePlanner planner(graph, ropemaze::CellWallOpen::Left, {});
    auto inside = planner.Leg(4, false, {2}, {}, PlayGoal::Win);
    ASSERT_TRUE(inside);
    ASSERT_EQ(inside->cells.size(), 3u);  // through 1 or 5, both as short
    EXPECT_EQ(inside->cells.front(), 4);
    EXPECT_EQ(inside->cells.back(), 2);
    ASSERT_EQ(inside->points.size(), 3u);
    EXPECT_EQ(inside->points.front(), graph.Centre(4));
    root.Destroy();
}

TEST_F(RoutePlannerTest, TheNearestLegStartsWhereTheHandIsAndGoesToTheClosestItem) {
    engine::SceneObject& root = RingMaze();
    const ropemaze::MazeGraph graph = ropemaze::MazeGraph::FromLayout(root);
    const RoutePlanner planner(graph, ropemaze::CellWallOpen::Left, {});
    struct Case {
        engine::Vector3 hand;
        std::vector<std::vector<int>> targets;
        std::vector<int> cells;  // empty: no leg
        bool fromOutside;
    };
    const Case cases[] = {
        // Outside the maze, left of the entrance: in through it, to the nearer of two items.
        {{-0.6f, 0.5f, 0}, {{5}, {1}}, {0, 1}, true},
        // In a cell: from that cell's centre, to whichever item is fewer cells away.
        {graph.Centre(3), {{2}, {4}}, {3, 4}, false},
        {graph.Centre(2), {{0}}, {2, 1, 0}, false},
        {{-0.6f, 0.5f, 0}, {}, {}, true},
    };
    for (const auto& c : cases) {
        auto leg = planner.NearestLeg(c.hand, 0, c.targets, PlayGoal::Win);
        if (c.cells.empty()) {
            EXPECT_FALSE(leg);
            continue;
        }
        ASSERT_TRUE(leg);
        EXPECT_EQ(leg->cells, c.cells);
        EXPECT_EQ(leg->points.size(), c.cells.size() + (c.fromOutside ? 1 : 0));
        EXPECT_EQ(graph.CellAt(leg->points.front()) < 0, c.fromOutside);
    }
    root.Destroy();
}

}  // namespace
