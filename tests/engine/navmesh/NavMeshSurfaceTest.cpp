/*
 * Follows a navigation surface from agent settings through building, switching off and rebuilding.
 * Most tests lay out a small maze from text, build its surface and ask the global NavMesh for a
 * path between the first two cells, so the answer depends on which meshes are registered at that
 * moment. The agent list is global too: the fixture installs test agents before each test and
 * clears the override afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/navmesh/NavMesh.h"
#include "engine/navmesh/NavMeshTypes.h"
#include "tests/engine/navmesh/GridMaze.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using navtest::BuildGridMaze;
using navtest::GridMaze;

namespace {

class NavMeshSurfaceTest : public testing_support::EngineTest {
protected:
    NavMeshSurfaceTest() {
        RegisterNavMeshTypes();
        navtest::UseTestAgents();
    }
    // An empty override brings the project's own agent list back, which
    // ProjectFileNamesTheMazeAgent relies on, and keeps these agents from reaching later tests.
    ~NavMeshSurfaceTest() override { NavMesh::SetSettingsOverride({}); }

    // Tells only whether a path came back, not whether it reaches the goal: a partial path counts
    // as true as well. Check the path's status where a wall between the cells matters, as
    // RebuildFollowsOpenedWalls does.
    bool PathExists() {
        NavMeshPath path;
        return NavMesh::CalculatePath(GridMaze::Centre(0, 0), GridMaze::Centre(1, 0),
                                      NavMesh::kAllAreas, path);
    }
};

// Two cells in a row with no wall between them: the middle character of the middle row is blank
// where a '|' would divide them.
const std::vector<std::string> kCorridor = {
    "+-+-+",
    "|   |",
    "+-+-+",
};

TEST_F(NavMeshSurfaceTest, AgentSettingsAreFoundByIndexAndById) {
    ASSERT_EQ(NavMesh::GetSettingsCount(), 2);
    EXPECT_EQ(NavMesh::GetSettingsByIndex(1).name, "2D");
    EXPECT_EQ(NavMesh::GetSettingsByIndex(1).agentTypeID, navtest::kAgent2D);
    EXPECT_EQ(NavMesh::GetSettingsNameFromID(navtest::kAgent2D), "2D");
    EXPECT_EQ(NavMesh::GetSettingsNameFromID(12345), "");
    NavMeshBuildSettings s;
    EXPECT_FALSE(NavMesh::TryGetSettingsByID(12345, s));
    EXPECT_EQ(NavMesh::GetSettingsByIndex(5).agentTypeID, 0) << "out of range gives defaults";
}

TEST_F(NavMeshSurfaceTest, ProjectFileNamesTheMazeAgent) {
    NavMesh::SetSettingsOverride({});
    ASSERT_EQ(NavMesh::GetSettingsCount(), 2);
    NavMeshBuildSettings flat = NavMesh::GetSettingsByIndex(1);
    EXPECT_EQ(flat.name, "2D");
    EXPECT_NE(flat.agentTypeID, 1) << "ids are not indexes";
    EXPECT_EQ(NavMesh::GetSettingsNameFromID(flat.agentTypeID), "2D");
    EXPECT_FLOAT_EQ(flat.agentRadius, 0.1f);
    EXPECT_FLOAT_EQ(flat.voxelSize, 0.05f);
}

TEST_F(NavMeshSurfaceTest, UnknownAgentTypeFailsTheBuildAndDropsTheOldMesh) {
    GridMaze maze = BuildGridMaze(kCorridor);
    // This build has to succeed first, or the null Data() below would not show that an existing
    // mesh was dropped.
    ASSERT_TRUE(maze.surface->BuildNavMesh());
    maze.surface->agentTypeID = 12345;
    LogCapture log;
    EXPECT_FALSE(maze.surface->BuildNavMesh());
    EXPECT_EQ(maze.surface->Data(), nullptr);
    EXPECT_NE(maze.surface->LastError().find("unknown agent type"), std::string::npos);
    EXPECT_TRUE(log.Contains("not built"));
    EXPECT_FALSE(PathExists());
}

TEST_F(NavMeshSurfaceTest, NothingToStandOnFailsTheBuild) {
    SceneObject& empty = SceneObject::Create("empty");
    auto& surface = empty.AddComponent<NavMeshSurface>();
    surface.agentTypeID = navtest::kAgent2D;
    // The object has no children, so collecting from Children gives the build no geometry.
    surface.collectObjects = NavMeshCollectObjects::Children;
    EXPECT_FALSE(surface.BuildNavMesh());
    EXPECT_FALSE(surface.LastError().empty());
}

TEST_F(NavMeshSurfaceTest, MeshTakesPartInQueriesOnlyWhileEnabled) {
    GridMaze maze = BuildGridMaze(kCorridor);
    ASSERT_TRUE(maze.surface->BuildNavMesh());
    EXPECT_TRUE(PathExists());
    // The component's enabled flag and the object's active flag are separate switches. Either one
    // takes the mesh out of queries, and turning it back on restores the mesh without a new build.
    maze.surface->SetEnabled(false);
    EXPECT_FALSE(PathExists());
    maze.surface->SetEnabled(true);
    EXPECT_TRUE(PathExists());
    maze.root->SetActive(false);
    EXPECT_FALSE(PathExists());
    maze.root->SetActive(true);
    ASSERT_TRUE(PathExists());

    EXPECT_EQ(NavMesh::DataCount(), 1);
    maze.surface->BuildNavMesh();
    EXPECT_EQ(NavMesh::DataCount(), 1) << "a rebuild replaces the mesh";
    maze.root->Destroy();
    Frame();
    EXPECT_EQ(NavMesh::DataCount(), 0);
    EXPECT_FALSE(PathExists());
}

TEST_F(NavMeshSurfaceTest, RebuildFollowsOpenedWalls) {
    GridMaze maze = BuildGridMaze({
        "+-+-+",
        "| | |",
        "+-+-+",
    });
    ASSERT_TRUE(maze.surface->BuildNavMesh());
    NavMeshPath path;
    // The call succeeds even though a wall parts the cells; only the status tells that the goal
    // was not reached.
    ASSERT_TRUE(NavMesh::CalculatePath(GridMaze::Centre(0, 0), GridMaze::Centre(1, 0),
                                       NavMesh::kAllAreas, path));
    EXPECT_EQ(path.Status(), NavMeshPathStatus::PathPartial);

    // Opening a wall is deactivating its object; the mesh changes on the next build.
    for (size_t i = 0; i < maze.surface->Owner().ChildCount(); ++i) {
        SceneObject& wall = maze.surface->Owner().Child(i);
        // The dividing wall is picked by its place: it stands at x = 1, and the tolerance absorbs
        // float rounding.
        if (std::abs(wall.GetTransform().Position().x - 1.0f) < 0.01f) wall.SetActive(false);
    }
    ASSERT_TRUE(maze.surface->BuildNavMesh());
    ASSERT_TRUE(NavMesh::CalculatePath(GridMaze::Centre(0, 0), GridMaze::Centre(1, 0),
                                       NavMesh::kAllAreas, path));
    EXPECT_EQ(path.Status(), NavMeshPathStatus::PathComplete);
    EXPECT_NEAR(path.Length(), 1.0f, 0.01f);
}

}  // namespace
