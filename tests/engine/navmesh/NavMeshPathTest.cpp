/*
 * Checks path finding on meshes built from small mazes drawn as text. Each test builds a maze,
 * bakes its surface with BuildNavMesh and then queries the mesh through static NavMesh calls.
 * Paths are judged by status, by length against bounds worked out from the geometry, and by
 * whether their segments cross a wall. The mesh reflects the colliders and settings at the time of
 * the bake, so a test that changes either bakes again before it asks. Agent settings are global
 * and are put in place and removed by the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/navmesh/NavMesh.h"
#include "engine/navmesh/NavMeshTypes.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "tests/engine/navmesh/GridMaze.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using navtest::BuildGridMaze;
using navtest::GridMaze;

namespace {

class NavMeshPathTest : public testing_support::EngineTest {
protected:
    NavMeshPathTest() {
        RegisterNavMeshTypes();
        // BuildGridMaze gives its surface the small agent's type, so that type's settings must
        // exist before a mesh is built.
        navtest::UseTestAgents();
    }
    // The override is static and would carry over into tests of other fixtures; an empty list
    // removes it.
    ~NavMeshPathTest() override { NavMesh::SetSettingsOverride({}); }

    // Tests each pair of neighbouring corners against the centre line of each wall. A path with
    // fewer than two corners has no segment and passes unchecked, so callers also check its status
    // or length.
    void ExpectAvoidsWalls(const NavMeshPath& path, const GridMaze& maze) {
        const auto& c = path.Corners();
        for (size_t i = 1; i < c.size(); ++i)
            for (const auto& w : maze.walls)
                EXPECT_FALSE(navtest::Crosses(Vector2(c[i - 1]), Vector2(c[i]), w.a, w.b))
                    << "segment " << i << " crosses the wall " << w.a.x << "," << w.a.y << " - "
                    << w.b.x << "," << w.b.y;
    }
};

// One way from the lower row to the upper: through the opening on the right.
const std::vector<std::string> kUTurn = {
    "+-+-+-+", "|     |", "+-+-+ +", "|     |", "+-+-+-+",
};

TEST_F(NavMeshPathTest, PathGoesAroundWallsInTheMazePlane) {
    // Five text rows of seven characters make 2 rows of 3 cells. The middle wall runs along y = 1
    // from x = 0 to 2, leaving x 2 to 3 open.
    GridMaze maze = BuildGridMaze(kUTurn);
    ASSERT_TRUE(maze.surface->BuildNavMesh()) << maze.surface->LastError();

    NavMeshPath path;
    Vector3 from = GridMaze::Centre(0, 0), to = GridMaze::Centre(0, 1);
    ASSERT_TRUE(NavMesh::CalculatePath(from, to, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.Status(), NavMeshPathStatus::PathComplete);
    // Start and end face each other across the wall, so at least one corner must lie between them.
    ASSERT_GE(path.Corners().size(), 3u);
    EXPECT_LT(Vector2::Distance(Vector2(path.Corners().front()), Vector2(from)), 0.01f);
    EXPECT_LT(Vector2::Distance(Vector2(path.Corners().back()), Vector2(to)), 0.01f);
    // Out to the opening past x = 2 and back: about 2 x 1.7 + 0.1, far from the direct 1.
    EXPECT_GT(path.Length(), 3.3f);
    // Going as far as x = 2.5 and back would already take 4 units, so this bound holds the path
    // close to the end of the wall.
    EXPECT_LT(path.Length(), 3.8f);
    for (const auto& corner : path.Corners()) {
        EXPECT_NEAR(corner.z, 0.0f, 0.1f) << "corners stay on the maze floor";
        EXPECT_TRUE(corner.x > 0 && corner.x < 3 && corner.y > 0 && corner.y < 2);
    }
    bool passedOpening = false;
    for (const auto& corner : path.Corners()) passedOpening |= corner.x > 2.0f;
    EXPECT_TRUE(passedOpening);
    ExpectAvoidsWalls(path, maze);
}

TEST_F(NavMeshPathTest, LengthSumsTheCornerDistances) {
    GridMaze maze = BuildGridMaze(kUTurn);
    ASSERT_TRUE(maze.surface->BuildNavMesh());
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(GridMaze::Centre(0, 0), GridMaze::Centre(2, 0),
                                       NavMesh::kAllAreas, path));
    // Straight along the lower corridor: two corners, two units apart.
    ASSERT_EQ(path.Corners().size(), 2u);
    EXPECT_NEAR(path.Length(), 2.0f, 0.01f);
    // A cleared path has no corners left to sum.
    path.Clear();
    EXPECT_EQ(path.Length(), 0.0f);
}

TEST_F(NavMeshPathTest, WalledOffTargetGivesPartialPath) {
    GridMaze maze = BuildGridMaze({
        "+-+-+",
        "| | |",
        "+-+-+",
    });
    ASSERT_TRUE(maze.surface->BuildNavMesh());
    NavMeshPath path;
    // True only says that a path was found, not that it arrives; callers have to look at the
    // status to tell a partial one.
    ASSERT_TRUE(NavMesh::CalculatePath(GridMaze::Centre(0, 0), GridMaze::Centre(1, 0),
                                       NavMesh::kAllAreas, path));
    EXPECT_EQ(path.Status(), NavMeshPathStatus::PathPartial);
    ASSERT_FALSE(path.Corners().empty());
    // The wall stands at x = 1, so the path stops in the left cell, on the way to a target at x =
    // 1.5.
    EXPECT_LT(path.Corners().back().x, 1.0f) << "ends on the start's side of the wall";
}

TEST_F(NavMeshPathTest, EndsOffEveryMeshGiveNoPath) {
    GridMaze maze = BuildGridMaze(kUTurn);
    ASSERT_TRUE(maze.surface->BuildNavMesh());
    struct Case {
        Vector3 from, to;
    } cases[] = {
        {{20, 20, 0}, GridMaze::Centre(0, 0)},
        {GridMaze::Centre(0, 0), {-20, 0, 0}},
    };
    // The first case has its start off the mesh, the second its end; both points are many units
    // from the 3 x 2 grid. A failed query must leave the path invalid and empty.
    for (const auto& c : cases) {
        NavMeshPath path;
        EXPECT_FALSE(NavMesh::CalculatePath(c.from, c.to, NavMesh::kAllAreas, path));
        EXPECT_EQ(path.Status(), NavMeshPathStatus::PathInvalid);
        EXPECT_TRUE(path.Corners().empty());
    }
    NavMeshPath path;
    // Both ends are on the mesh from here on, so the failures come from the mask and from the
    // agent type.
    EXPECT_FALSE(NavMesh::CalculatePath(GridMaze::Centre(0, 0), GridMaze::Centre(1, 0), 0, path))
        << "an empty area mask admits no polygon";
    EXPECT_FALSE(NavMesh::CalculatePath(GridMaze::Centre(0, 0), GridMaze::Centre(1, 0),
                                        NavMesh::kAllAreas, path, /*agentTypeID=*/0))
        << "no mesh was built for the default agent";
}

TEST_F(NavMeshPathTest, SamplePositionFindsTheNearestWalkablePoint) {
    GridMaze maze = BuildGridMaze(kUTurn);
    ASSERT_TRUE(maze.surface->BuildNavMesh());
    NavMeshHit hit;
    // The 0.5 is how far from the point the search may go. This point is in the middle of the
    // lower corridor, so it comes back almost unchanged.
    ASSERT_TRUE(NavMesh::SamplePosition({1.3f, 0.5f, 0}, hit, 0.5f, NavMesh::kAllAreas));
    EXPECT_NEAR(hit.position.x, 1.3f, 0.01f);
    EXPECT_NEAR(hit.position.y, 0.5f, 0.01f);

    // On the wall between the rows: pushed off it by at least the agent's radius.
    ASSERT_TRUE(NavMesh::SamplePosition({1.0f, 1.0f, 0}, hit, 0.5f, NavMesh::kAllAreas));
    // Half the wall's thickness, 0.05, plus the agent's radius, 0.1, puts the edge of the mesh
    // about 0.15 from the wall's centre line; the bounds leave room for rounding to 0.05 voxels.
    // Either side is equally near, hence the absolute value.
    EXPECT_GE(std::fabs(hit.position.y - 1.0f), 0.1f);
    EXPECT_LT(std::fabs(hit.position.y - 1.0f), 0.3f);

    // Several units from the grid, far beyond the search distance. `hit` still holds the earlier
    // success, so its flag has to be reset by the failed call.
    EXPECT_FALSE(NavMesh::SamplePosition({8, 8, 0}, hit, 0.5f, NavMesh::kAllAreas));
    EXPECT_FALSE(hit.hit);
}

TEST_F(NavMeshPathTest, SmallTilesGiveTheSamePaths) {
    GridMaze maze = BuildGridMaze(kUTurn);
    ASSERT_TRUE(maze.surface->BuildNavMesh());
    NavMeshPath single;
    ASSERT_TRUE(NavMesh::CalculatePath(GridMaze::Centre(0, 0), GridMaze::Centre(0, 1),
                                       NavMesh::kAllAreas, single));
    // Taken now, because the second bake below replaces the surface's data.
    int singlePolys = maze.surface->Data()->PolygonCount();

    // The tile settings have no effect on the mesh already baked; they are read by the next
    // BuildNavMesh.
    maze.surface->overrideTileSize = true;
    maze.surface->tileSize = 16;  // 0.8 units: the maze spans several tiles each way
    ASSERT_TRUE(maze.surface->BuildNavMesh()) << maze.surface->LastError();
    // A polygon cannot reach across a tile border, so cutting the same floor into tiles yields
    // more of them.
    EXPECT_GT(maze.surface->Data()->PolygonCount(), singlePolys);
    NavMeshPath tiled;
    ASSERT_TRUE(NavMesh::CalculatePath(GridMaze::Centre(0, 0), GridMaze::Centre(0, 1),
                                       NavMesh::kAllAreas, tiled));
    EXPECT_EQ(tiled.Status(), NavMeshPathStatus::PathComplete);
    // The route must continue across the tile borders with nearly the same length; a missing link
    // between tiles would cut it short or lengthen it.
    EXPECT_NEAR(tiled.Length(), single.Length(), 0.05f);
    ExpectAvoidsWalls(tiled, maze);
}

TEST_F(NavMeshPathTest, CollectChildrenIgnoresGeometryElsewhere) {
    GridMaze maze = BuildGridMaze({
        "+-+-+",
        "|   |",
        "+-+-+",
    });
    // Created without a parent, so it is not under the floor that holds the surface. It stands at
    // x = 1 and closes the corridor between the two cells from side to side.
    SceneObject& stray = SceneObject::Create("stray wall");
    stray.GetTransform().SetPosition({1, 0.5f, 0});
    stray.AddComponent<BoxCollider3D>().size = {0.1f, 1.1f, 1};

    struct Case {
        NavMeshCollectObjects collect;
        NavMeshPathStatus expected;
    } cases[] = {
        {NavMeshCollectObjects::Children, NavMeshPathStatus::PathComplete},
        {NavMeshCollectObjects::All, NavMeshPathStatus::PathPartial},
    };
    // The geometry is the same in both rounds; only the choice of collected objects changes, and
    // the new bake puts it into effect.
    for (const auto& c : cases) {
        maze.surface->collectObjects = c.collect;
        ASSERT_TRUE(maze.surface->BuildNavMesh());
        NavMeshPath path;
        ASSERT_TRUE(NavMesh::CalculatePath(GridMaze::Centre(0, 0), GridMaze::Centre(1, 0),
                                           NavMesh::kAllAreas, path));
        EXPECT_EQ(path.Status(), c.expected) << static_cast<int>(c.collect);
    }
}

TEST_F(NavMeshPathTest, PhysicsCollidersBlockExceptTriggers) {
    GridMaze maze = BuildGridMaze({
        "+-+-+-+",
        "|     |",
        "+ + + +",
        "|     |",
        "+ + + +",
        "|     |",
        "+-+-+-+",
    });
    // The surface collects the children of its own object, so obstacles have to be created under
    // the floor to count.
    SceneObject& floor = maze.surface->Owner();
    // A post in the middle, a fence under the top-left cell, and a trigger that blocks nothing
    // across the bottom row.
    SceneObject& post = SceneObject::Create("post", &floor);
    post.GetTransform().SetPosition({1.5f, 1.5f, 0});
    // The floor is turned to lay the maze out in the XY plane and its children inherit that turn.
    // Setting the world rotation back to identity lines the 2D shape up with the grid again.
    post.GetTransform().SetRotation(Quaternion::Identity());
    // Covers x 1 to 2 and y 0.9 to 2.1, the rectangle whose sides are listed in `edges` below.
    post.AddComponent<BoxCollider2D>().SetSize({1.0f, 1.2f});
    SceneObject& fence = SceneObject::Create("fence", &floor);
    fence.GetTransform().SetPosition({0, 2.5f, 0});
    fence.GetTransform().SetRotation(Quaternion::Identity());
    // Points are relative to the fence object, so in the world the line runs from (0, 2.5) to (1,
    // 2.5), from the left wall to a free end.
    const Vector2 points[] = {{0, 0}, {0.5f, 0}, {1.0f, 0}};
    fence.AddComponent<EdgeCollider2D>().SetPoints(points);
    SceneObject& sensor = SceneObject::Create("sensor", &floor);
    sensor.GetTransform().SetPosition({1.5f, 0.5f, 0});
    sensor.GetTransform().SetRotation(Quaternion::Identity());
    auto& trigger = sensor.AddComponent<CircleCollider2D>();
    // Reaches from y = -0.1 to 1.1: past the bottom wall on one side and into the post, which
    // starts at 0.9, on the other. Once solid it leaves no gap.
    trigger.SetRadius(0.6f);
    trigger.SetTrigger(true);
    ASSERT_TRUE(maze.surface->BuildNavMesh()) << maze.surface->LastError();

    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0.5f, 1.5f, 0}, {2.5f, 1.5f, 0}, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.Status(), NavMeshPathStatus::PathComplete);
    // The direct way is 2. Round the post's corners it is at least 2 x 0.78 + 1 = 2.56, even
    // before the agent's radius is added.
    EXPECT_GT(path.Length(), 2.3f) << "goes round the post";
    const Vector2 edges[][2] = {{{1.0f, 0.9f}, {2.0f, 0.9f}},
                                {{2.0f, 0.9f}, {2.0f, 2.1f}},
                                {{2.0f, 2.1f}, {1.0f, 2.1f}},
                                {{1.0f, 2.1f}, {1.0f, 0.9f}}};
    const auto& c = path.Corners();
    for (size_t i = 1; i < c.size(); ++i)
        for (const auto& e : edges)
            EXPECT_FALSE(navtest::Crosses(Vector2(c[i - 1]), Vector2(c[i]), e[0], e[1]));

    ASSERT_TRUE(
        NavMesh::CalculatePath({0.5f, 2.75f, 0}, {0.5f, 2.25f, 0}, NavMesh::kAllAreas, path));
    // Straight across would be 0.5. Round the free end at x = 1 each leg is at least 0.56, the
    // diagonal of 0.5 by 0.25.
    EXPECT_GT(path.Length(), 1.0f) << "the fence splits the top-left cell from the one below";

    ASSERT_TRUE(NavMesh::CalculatePath({0.5f, 0.5f, 0}, {2.5f, 0.5f, 0}, NavMesh::kAllAreas, path));
    EXPECT_NEAR(path.Length(), 2.0f, 0.01f) << "straight through the trigger";

    // A solid circle closes the bottom row: the way round goes over the post, under the fence.
    trigger.SetTrigger(false);
    // Changing the trigger flag does not alter the baked mesh; without a new bake the path would
    // still run straight through.
    ASSERT_TRUE(maze.surface->BuildNavMesh());
    ASSERT_TRUE(NavMesh::CalculatePath({0.5f, 0.5f, 0}, {2.5f, 0.5f, 0}, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.Status(), NavMeshPathStatus::PathComplete);
    // Over the top of the post each side takes at least 1.67, the diagonal of 0.5 by 1.6, plus 1
    // across: about 4.35 in all, against 2 before.
    EXPECT_GT(path.Length(), 4.0f);
}

}  // namespace
