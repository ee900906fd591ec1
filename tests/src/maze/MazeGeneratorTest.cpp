/*
 * Builds real mazes in a test engine and checks the resulting walls, scene tree, markers and
 * walking distances. The fixture registers types, adds physics, seeds the random source and loads
 * the cell template before a test asks for a build. Its helpers then read the generator's current
 * grid by column and row, both counted from one. The list of open passages serves as the edges of
 * a graph, which lets the tests check connectivity without knowing the random layout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <queue>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/navmesh/NavMesh.h"
#include "engine/physics/PhysicsSystem.h"
#include "src/game/model/LevelPrefab.h"
#include "src/maze/MazeGenerator.h"
#include "src/maze/MazeTypes.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using ropemaze::CellScript;
using ropemaze::MazeGenerator;
using ropemaze::MazeStyle;

namespace {

using Cell = MazeGenerator::Cell;

// A wall counts as open when its object exists but is switched off. An empty reference gives
// false, so a missing wall reads as closed and never as a passage.
bool Open(const Ref<SceneObject>& wall) {
    return wall && !wall->ActiveSelf();
}

class MazeGeneratorTest : public testing_support::EngineTest {
protected:
    MazeGeneratorTest() {
        ropemaze::RegisterMazeTypes();
        engine.AddSystem<PhysicsSystem>();  // names the layers the templates use
        // The fixed seed makes the random draws repeat from run to run; tests that compare several
        // builds seed again themselves.
        Random::Seed(1234);
        generator = &SceneObject::Create("generator").AddComponent<MazeGenerator>();
        generator->cellPrefab = Resources::Load<Template>("MazeCell");
    }

    // Takes rows before columns, while At takes the column (x) first. The style stays on the
    // generator, so a later direct GenerateMaze call would use it too.
    MazeGenerator* Build(int rows, int columns, MazeStyle style) {
        generator->MazeGenerateStyle = style;
        generator->GenerateMaze(rows, columns);
        return generator;
    }

    Cell& At(int x, int y) {
        Cell* c = generator->allCells.Find({static_cast<float>(x), static_cast<float>(y)});
        EXPECT_NE(c, nullptr) << x << "," << y;
        return *c;
    }

    // Open passages between neighbouring cells, each once, checking that both cells agree.
    std::vector<std::pair<Cell*, Cell*>> Passages() {
        std::vector<std::pair<Cell*, Cell*>> out;
        // Each cell looks only right and up, so a shared side is met once. In a 4 x 4 maze that is
        // 12 sideways and 12 upward pairs.
        for (int x = 1; x <= generator->mazeColumns; ++x) {
            for (int y = 1; y <= generator->mazeRows; ++y) {
                Cell& c = At(x, y);
                // The last column has no right neighbour. Its right walls belong to the outer
                // border, which OuterOpenings counts.
                if (x < generator->mazeColumns) {
                    Cell& r = At(x + 1, y);
                    // Two neighbours each hold their own wall object on the shared side, so both
                    // must be switched off together for the way to be clear.
                    EXPECT_EQ(Open(c.cScript->wallR), Open(r.cScript->wallL)) << x << "," << y;
                    if (Open(c.cScript->wallR)) out.emplace_back(&c, &r);
                }
                if (y < generator->mazeRows) {
                    Cell& u = At(x, y + 1);
                    EXPECT_EQ(Open(c.cScript->wallU), Open(u.cScript->wallD)) << x << "," << y;
                    if (Open(c.cScript->wallU)) out.emplace_back(&c, &u);
                }
            }
        }
        return out;
    }

    // Openings in the outer wall.
    int OuterOpenings() {
        // Corner cells are visited by both loops, but for different walls, so nothing is counted
        // twice: a 4 x 4 maze has 8 + 8 = 16 outer walls.
        int open = 0;
        for (int x = 1; x <= generator->mazeColumns; ++x) {
            open += Open(At(x, 1).cScript->wallD);
            open += Open(At(x, generator->mazeRows).cScript->wallU);
        }
        for (int y = 1; y <= generator->mazeRows; ++y) {
            open += Open(At(1, y).cScript->wallL);
            open += Open(At(generator->mazeColumns, y).cScript->wallR);
        }
        return open;
    }

    MazeGenerator* generator = nullptr;
};

TEST_F(MazeGeneratorTest, SizesAreMadeEvenAndAtLeastFour) {
    // Odd sizes drop to the even number below, and anything under four is raised to four: 7 x 5
    // becomes 6 x 4, and 3 x 3 becomes 4 x 4.
    struct Case {
        int rows, columns, wantRows, wantColumns;
    } cases[] = {{7, 5, 6, 4}, {3, 3, 4, 4}, {1, 1, 4, 4}, {8, 10, 8, 10}, {0, 6, 4, 6}};
    for (const auto& c : cases) {
        Build(c.rows, c.columns, MazeStyle::EdgeToEdge);
        EXPECT_EQ(generator->mazeRows, c.wantRows) << c.rows << " x " << c.columns;
        EXPECT_EQ(generator->mazeColumns, c.wantColumns) << c.rows << " x " << c.columns;
        // The same generator serves every case, so this count would also expose cells kept from
        // the build before.
        EXPECT_EQ(generator->allCells.Count(), static_cast<size_t>(c.wantRows * c.wantColumns));
        EXPECT_TRUE(generator->unvisited.empty());
    }
}

TEST_F(MazeGeneratorTest, TreeHasTheLayoutShapeAndCellsGoColumnByColumn) {
    SceneObject* root = generator->GenerateMaze();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->Name(), "level XYZ");
    ASSERT_EQ(root->ChildCount(), 2u);
    SceneObject& parenting = root->Child(0);
    EXPECT_EQ(parenting.Name(), "Maze Parent");
    EXPECT_EQ(root->Child(1).Name(), "MapLegends");
    EXPECT_EQ(root->Child(1).ChildCount(), 2u);
    ASSERT_EQ(parenting.ChildCount(), 1u);
    SceneObject& maze = parenting.Child(0);
    EXPECT_EQ(maze.Name(), "Maze");
    // The default size gives 16 cells. With four rows, a cell's child index is (x - 1) * 4 + (y -
    // 1), so X:2 Y:1 is child 4.
    ASSERT_EQ(maze.ChildCount(), 16u);
    EXPECT_EQ(maze.Child(0).Name(), "Cell - X:1 Y:1");
    EXPECT_EQ(maze.Child(1).Name(), "Cell - X:1 Y:2");
    EXPECT_EQ(maze.Child(4).Name(), "Cell - X:2 Y:1");
    Vector3 first = maze.Child(0).GetTransform().Position(),
            second = maze.Child(1).GetTransform().Position();
    EXPECT_NEAR(second.x, first.x, 1e-5f);
    EXPECT_NEAR(second.y - first.y, 1.0f, 1e-5f) << "the second cell lies one cell above the first";
    EXPECT_NEAR(maze.GetTransform().Position().Magnitude(), 0.0f, 1e-5f);

    // A level layout made from this tree measures its grid from those two cells.
    auto& layout = root->AddComponent<ropemaze::LevelPrefab>();
    EXPECT_NEAR(layout.cellSize, 1.0f, 1e-5f);
    // The layout's grid counts from zero, although the cell's name counts from one.
    EXPECT_EQ(layout.GetGridPos(first), Vector2(0, 0));

    auto* floor = parenting.GetComponent<BoxCollider3D>();
    ASSERT_NE(floor, nullptr);
    // The box spans four units along its own x and z, one per cell, and is 0.1 thick.
    EXPECT_EQ(floor->size, Vector3(4, 0.1f, 4));
    EXPECT_EQ(floor->center, Vector3(0, -0.1f, 0));
}

TEST_F(MazeGeneratorTest, CellsAreCentredOnTheOrigin) {
    Build(4, 6, MazeStyle::EdgeToEdge);
    // Six columns of width one start at -(6 - 1) / 2 = -2.5. With an even count the origin falls
    // on the line between the two middle cells.
    const float xs[] = {-2.5f, -1.5f, -0.5f, 0.5f, 1.5f, 2.5f};
    const float ys[] = {-1.5f, -0.5f, 0.5f, 1.5f};
    for (int x = 1; x <= 6; ++x) {
        for (int y = 1; y <= 4; ++y) {
            Vector3 p = At(x, y).cellObject->GetTransform().Position();
            EXPECT_NEAR(p.x, xs[x - 1], 1e-5f);
            EXPECT_NEAR(p.y, ys[y - 1], 1e-5f);
            EXPECT_NEAR(p.z, 0.0f, 1e-5f);
        }
    }
}

TEST_F(MazeGeneratorTest, CentreRoomOfAFourByFourMaze) {
    Build(4, 4, MazeStyle::EdgeToCenter);
    // The order matters, because the entries are compared index by index: upper left, upper right,
    // lower left, lower right, with y growing upwards.
    const Vector2 room[] = {{2, 3}, {3, 3}, {2, 2}, {3, 2}};
    std::set<Cell*> roomCells;
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(generator->centreCells[i], nullptr);
        EXPECT_EQ(generator->centreCells[i]->gridPos, room[i]);
        roomCells.insert(generator->centreCells[i]);
    }
    // A 4 x 4 border has 4 * 4 - 4 = 12 cells, which leaves exactly the four room cells inside it.
    ASSERT_EQ(generator->edgeCells.size(), 12u);
    for (Cell* c : generator->edgeCells) EXPECT_EQ(roomCells.count(c), 0u);
    EXPECT_EQ(
        std::count(generator->edgeCells.begin(), generator->edgeCells.end(), generator->ExitCell),
        1);
    // The origin is the corner where the four room cells meet, so the entrance is not at the
    // centre of any one cell.
    EXPECT_NEAR(Vector3::Distance(generator->entrancePos, Vector3(0, 0, 0)), 0.0f, 1e-5f);

    // The room is open inside and entered through exactly one of its cells: the walk's start.
    int inside = 0, intoRoom = 0;
    for (auto [a, b] : Passages()) {
        bool ia = roomCells.count(a) > 0, ib = roomCells.count(b) > 0;
        // Both ends in the room means an inner passage, and a 2 x 2 block has four of those.
        // Exactly one end in the room means a way in.
        inside += ia && ib;
        intoRoom += ia != ib;
    }
    EXPECT_EQ(inside, 4);
    EXPECT_EQ(intoRoom, 1);
}

// Breadth-first reach over the open passages, counting the passages not inside the room.
void ExpectOneRouteBetweenCells(MazeGeneratorTest& t, MazeGenerator& g,
                                const std::vector<std::pair<Cell*, Cell*>>& passages) {
    std::set<Cell*> room(std::begin(g.centreCells), std::end(g.centreCells));
    // Null entries stand for no centre room. Dropping them leaves the set empty in that case,
    // which selects the node count further down.
    room.erase(nullptr);
    std::map<Cell*, std::vector<Cell*>> links;
    int outsideRoom = 0;
    for (auto [a, b] : passages) {
        // Links are stored both ways, so the search reaches the same cells whichever one it starts
        // from.
        links[a].push_back(b);
        links[b].push_back(a);
        outsideRoom += !(room.count(a) && room.count(b));
    }
    std::set<Cell*> seen{g.allCells.InOrder().front()};
    std::queue<Cell*> q;
    q.push(g.allCells.InOrder().front());
    while (!q.empty()) {
        Cell* c = q.front();
        q.pop();
        // A cell is queued only when the insert finds it new, so the search ends even if the
        // passages form a loop.
        for (Cell* n : links[c])
            if (seen.insert(n).second) q.push(n);
    }
    const int cells = static_cast<int>(g.allCells.Count());
    EXPECT_EQ(static_cast<int>(seen.size()), cells) << "every cell is reachable";
    // A connected graph with one edge fewer than its nodes is a tree; the room counts as one
    // node (its four cells, joined by four passages of their own).
    const int nodes = room.empty() ? cells : cells - 3;
    // Reach alone would allow loops, and the count alone would allow a loop beside a cut-off part;
    // together they prove a tree. A 4 x 4 maze with a room has 13 nodes and needs 12 passages; a 6
    // x 6 maze without one has 36 and needs 35.
    EXPECT_EQ(outsideRoom, nodes - 1);
    (void)t;
}

TEST_F(MazeGeneratorTest, OneRouteBetweenAnyTwoCellsAndTheRightOuterOpenings) {
    // A maze ending in the centre opens the border only at its exit, while an edge-to-edge maze
    // opens it at the exit and the entrance.
    struct Case {
        MazeStyle style;
        int rows, columns, outerOpenings;
    } cases[] = {
        {MazeStyle::EdgeToCenter, 4, 4, 1},
        {MazeStyle::EdgeToCenter, 10, 8, 1},
        {MazeStyle::EdgeToEdge, 6, 6, 2},
        {MazeStyle::EdgeToEdge, 12, 8, 2},
    };
    for (const auto& c : cases) {
        for (uint32_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(c.style) << " " << c.rows << "x"
                                            << c.columns << " seed " << seed);
            // Seeding right before the build makes each case independent of the draws made by
            // earlier ones.
            Random::Seed(seed);
            Build(c.rows, c.columns, c.style);
            ExpectOneRouteBetweenCells(*this, *generator, Passages());
            EXPECT_EQ(OuterOpenings(), c.outerOpenings);
            if (c.style == MazeStyle::EdgeToEdge) {
                EXPECT_NE(generator->ExitCell, generator->EnterCell);
                EXPECT_EQ(generator->entrancePos,
                          generator->EnterCell->cellObject->GetTransform().Position());
            }
        }
    }
}

TEST_F(MazeGeneratorTest, ExitRankFollowsWalkingDistance) {
    struct Case {
        Vector2 range;
        const char* pick;
    } cases[] = {{{0, 0}, "nearest"}, {{0.5f, 0.5f}, "middle"}, {{1, 1}, "farthest"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pick);
        Random::Seed(99);
        // Equal ends leave the random range a single value, so the rank is fixed: 0 for the
        // nearest border cell, 1 for the farthest.
        generator->ExitLongRandom = c.range;
        Build(8, 8, MazeStyle::EdgeToCenter);
        ASSERT_NE(generator->NavSurface->Data(), nullptr) << generator->NavSurface->LastError();

        // Walking distances measured again, from the finished mesh.
        std::vector<float> keys;
        // No path has a negative length, so this value fails the comparison below if the exit is
        // not among the border cells.
        float exitKey = -1;
        for (Cell* cell : generator->edgeCells) {
            NavMeshPath path;
            ASSERT_TRUE(NavMesh::CalculatePath(cell->cellObject->GetTransform().Position(),
                                               generator->entrancePos, NavMesh::kAllAreas, path));
            // A partial path would stop short of the entrance, and its length would spoil the
            // ranking.
            ASSERT_EQ(path.Status(), NavMeshPathStatus::PathComplete);
            keys.push_back(path.Length());
            if (cell == generator->ExitCell) exitKey = path.Length();
        }
        std::sort(keys.begin(), keys.end());
        // An 8 x 8 border has 4 * 8 - 4 = 28 cells. The middle pick is then index 14 of the sorted
        // distances.
        ASSERT_EQ(keys.size(), 28u);
        float want = c.range.x == 0   ? keys.front()
                     : c.range.x == 1 ? keys.back()
                                      : keys[keys.size() / 2];
        // Distances are compared instead of cells, so a tie between two border cells does not fail
        // the test.
        EXPECT_NEAR(exitKey, want, 1e-4f);
        // Without a clear spread, the nearest, middle and farthest picks could not be told apart.
        EXPECT_GT(keys.back(), keys.front() + 5.0f)
            << "an 8 x 8 maze has near and far border cells";
    }
}

TEST_F(MazeGeneratorTest, MarkersStandOnExitAndEntrance) {
    for (bool reverse : {false, true}) {
        SCOPED_TRACE(reverse);
        generator->ReverseStartEnd = reverse;
        LogCapture log;
        Build(6, 6, MazeStyle::EdgeToEdge);
        EXPECT_TRUE(log.Contains("Maze generation finished."));
        ASSERT_TRUE(generator->LegendExit);
        ASSERT_TRUE(generator->LegendStartPos);
        Vector3 exit = generator->ExitCell->cellObject->GetTransform().Position();
        Vector3 start = generator->LegendStartPos->GetTransform().Position();
        Vector3 goal = generator->LegendExit->GetTransform().Position();
        // Unreversed, the start marker stands on the exit cell and the goal marker at the
        // entrance; reversing swaps the two.
        EXPECT_EQ(start, reverse ? generator->entrancePos : exit);
        EXPECT_EQ(goal, reverse ? exit : generator->entrancePos);
    }
}

TEST_F(MazeGeneratorTest, NewBuildReplacesTheOldOneAndDeleteRemovesTheCells) {
    SceneObject* first = generator->GenerateMaze();
    // The reference turns false once its object is destroyed, which the raw pointer could not
    // show.
    Ref<SceneObject> firstRef = first;
    SceneObject* second = generator->GenerateMaze();
    Frame();
    EXPECT_FALSE(firstRef) << "the previous build is destroyed";
    ASSERT_NE(second, nullptr);
    Ref<SceneObject> maze = generator->mazeParent;
    generator->DeleteMaze();
    Frame();
    EXPECT_FALSE(maze);
    // Deleting removes the container of the cells but leaves the rest of the second tree standing.
    EXPECT_EQ(second->Child(0).ChildCount(), 0u);
}

}  // namespace
