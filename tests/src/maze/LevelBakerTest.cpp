/*
 * Checks a maze level on its way from plan to object tree to text, and the levels that ship with
 * the game. PlanLevel gives the plan for a level number, LevelBaker::Build turns it into a tree
 * with a LevelPrefab on its root, and the graph, check, statistics and text writer all read that
 * tree. Several tests work a result out a second time from the graph, so that an error in the
 * check or the statistics is not simply repeated. The fixture registers the maze types and adds
 * the physics system before a bake. Tests destroy the trees they bake and then run a frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/physics/PhysicsSystem.h"
#include "src/game/model/LevelPrefab.h"
#include "src/maze/CellScript.h"
#include "src/maze/LevelBaker.h"
#include "src/maze/LevelCheck.h"
#include "src/maze/LevelFile.h"
#include "src/maze/LevelPlan.h"
#include "src/maze/LevelStats.h"
#include "src/maze/MazeGraph.h"
#include "src/maze/MazeTypes.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using namespace ropemaze;

namespace {

class LevelBakerTest : public testing_support::EngineTest {
protected:
    LevelBakerTest() {
        RegisterMazeTypes();
        engine.AddSystem<PhysicsSystem>();  // names the layers the templates use
    }

    // The caller has to destroy the tree. Build's error text is printed if it returns null; the
    // check is an EXPECT because the function returns a reference.
    SceneObject& Bake(int index) {
        std::string error;
        SceneObject* root = LevelBaker::Build(PlanLevel(index), error);
        EXPECT_NE(root, nullptr) << error;
        return *root;
    }

    // Looks for a piece of a message, case-sensitive, so tests depend on a few telling words and
    // not on the whole sentence.
    static bool Mentions(const std::vector<std::string>& problems, const std::string& fragment) {
        return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
            return p.find(fragment) != std::string::npos;
        });
    }
};

// Needs no fixture, as a plan is plain data worked out from the level number.
TEST(LevelPlanTest, DifficultyCurveFollowsTheDesignRules) {
    int runnerLevels = 0, severalItems = 0;
    // Level 0 is first compared with itself, which spares the loop a special case.
    LevelPlan previous = PlanLevel(0);
    for (int n = 0; n < kShippedLevelCount; ++n) {
        SCOPED_TRACE(n);
        LevelPlan p = PlanLevel(n);
        EXPECT_EQ(p.traps > 0, n >= 3) << "traps from the fourth level on";
        EXPECT_GE(p.routeCoins, 1) << "coins in every level";
        // The slack is two rows of the new maze. After a maze of 6 by 10, one that is 6 wide may
        // have no fewer than 60 - 12 = 48 cells.
        EXPECT_GE(p.columns * p.rows, previous.columns * previous.rows - 2 * p.columns)
            << "mazes do not shrink much from one level to the next";
        EXPECT_GE(p.rows, p.columns) << "portrait";
        // Trap ids count from 1, so 0 is not valid and the template count itself is.
        for (int id : p.trapIds) EXPECT_TRUE(id >= 1 && id <= kTrapTemplateCount);
        runnerLevels += p.mode == GamePlayType::MazeRunner;
        severalItems += p.items > 1;
        if (p.mode == GamePlayType::MazeRunner) {
            EXPECT_EQ(p.items, 1);
        }
        previous = p;
    }
    EXPECT_EQ(runnerLevels, kShippedLevelCount / 4);
    EXPECT_GE(severalItems, 4);
    // The first maze must have less than a sixth of the cells of level 59; the integer division
    // rounds that bound down, which makes it slightly stricter.
    EXPECT_LT(PlanLevel(0).columns * PlanLevel(0).rows,
              PlanLevel(59).columns * PlanLevel(59).rows / 6);
    // The seed must depend on the level number alone, or a rebake could not give the same level.
    EXPECT_EQ(PlanLevel(17).seed, PlanLevel(17).seed);
    EXPECT_NE(PlanLevel(17).seed, PlanLevel(18).seed);
}

TEST_F(LevelBakerTest, BakedLevelsPassTheirCheckAndKeepTrapsOffTheRoutes) {
    // Level 0 has no traps and level 3 is the first that does, so both sides of that rule are
    // baked.
    for (int n : {0, 3, 7, 20, 40, 59}) {
        SCOPED_TRACE(n);
        const LevelPlan plan = PlanLevel(n);
        SceneObject& root = Bake(n);
        EXPECT_EQ(root.Name(), "level " + std::to_string(n));
        auto* layout = root.GetComponent<LevelPrefab>();
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->GameMode, plan.mode);
        EXPECT_EQ(layout->MazeSize.x, plan.columns);
        EXPECT_EQ(layout->MazeSize.y, plan.rows);
        EXPECT_EQ(static_cast<int>(layout->go_Targets.size()), plan.items);
        EXPECT_FALSE(layout->go_Coins.empty());
        EXPECT_EQ(static_cast<int>(layout->go_Traps.empty()), static_cast<int>(n < 3));
        for (const auto& coin : layout->go_Coins) EXPECT_GT(coin->CoinValue, 0);
        for (const auto& trap : layout->go_Traps)
            EXPECT_NE(std::find(plan.trapIds.begin(), plan.trapIds.end(), trap->ItemId),
                      plan.trapIds.end());

        std::vector<std::string> problems = LevelCheck::Run(root);
        // The text after << is evaluated only when the expectation fails, so front() is never
        // called on an empty list.
        EXPECT_TRUE(problems.empty()) << problems.front();

        // Independently of the check: no trap on the shortest way to any item, and no two
        // markers share a cell.
        MazeGraph g = MazeGraph::FromLayout(root);
        // The set keeps distinct cells while the counter takes every marker. One item, three traps
        // and eight coins must fill 12 cells; a shared cell would leave the set smaller than the
        // count.
        std::set<int> trapCells, markerCells;
        size_t markers = 0;
        for (const auto* list : {&layout->go_Targets, &layout->go_Traps, &layout->go_Coins}) {
            for (const auto& m : *list) {
                markerCells.insert(g.CellAt(m->GetTransform().Position()));
                ++markers;
            }
        }
        for (const auto& t : layout->go_Traps)
            trapCells.insert(g.CellAt(t->GetTransform().Position()));
        EXPECT_EQ(markerCells.size(), markers);
        const int start = g.CellAt(layout->StartPos);
        // One way into the maze, whatever the style: nothing to walk round the outside by.
        int openings = 0;
        // Center stands for a cell with no way to the outside, so every other answer adds one
        // opening.
        for (int c = 0; c < g.CellCount(); ++c) openings += g.OpenSide(c) != CellWallOpen::Center;
        EXPECT_EQ(openings, 1);
        for (const auto& target : layout->go_Targets)
            for (int c : g.Route(start, g.CellAt(target->GetTransform().Position())))
                EXPECT_EQ(trapCells.count(c), 0u) << "trap on the route, cell " << c;
        root.Destroy();
        Frame();
    }
}

TEST_F(LevelBakerTest, RebakingGivesIdenticalTextThatReadsBackIntoTheSameLevel) {
    for (int n : {5, 12}) {
        SCOPED_TRACE(n);
        Random::Seed(1);  // whatever the shared stream did before must not matter
        SceneObject& a = Bake(n);
        std::string first = LevelFile::ToText(a);
        Random::Seed(2);
        SceneObject& b = Bake(n);
        // Both trees exist at the same time here, so the text cannot depend on anything that
        // differs from object to object.
        EXPECT_EQ(LevelFile::ToText(b), first);

        // Read back through the content reader: same cells, walls and markers.
        Json doc = Json::parse(first);
        std::string error;
        std::unique_ptr<Template> t = Template::FromJson(doc, "level", error);
        ASSERT_NE(t, nullptr) << error;
        SceneObject* copy = Instantiate(*t);
        ASSERT_NE(copy, nullptr);
        // Text to tree and back to text must lose nothing, or a level would change each time it
        // was read and written.
        EXPECT_EQ(LevelFile::ToText(*copy), first);
        MazeGraph ga = MazeGraph::FromLayout(a), gc = MazeGraph::FromLayout(*copy);
        // The counts must agree first, since the loop uses one graph's cell numbers in the other.
        ASSERT_EQ(gc.CellCount(), ga.CellCount());
        // Neighbours are the cells one can walk to, so this compares the walls by their effect on
        // the maze and not only as text.
        for (int c = 0; c < ga.CellCount(); ++c) EXPECT_EQ(gc.Neighbours(c), ga.Neighbours(c));
        EXPECT_TRUE(LevelCheck::Run(*copy).empty());
        a.Destroy();
        b.Destroy();
        copy->Destroy();
        Frame();
    }
}

TEST_F(LevelBakerTest, ShippedLevelsPassTheirCheckAndMatchARebake) {
    for (int n = 0; n < kShippedLevelCount; ++n) {
        std::vector<std::string> problems = LevelBaker::CheckShipped(n);
        EXPECT_TRUE(problems.empty()) << "level " << n << ": " << problems.front();
        Frame();
    }
    // Valid numbers end at kShippedLevelCount - 1. The next one must come back with a problem, as
    // an empty list would mean that the level is fine.
    EXPECT_FALSE(LevelBaker::CheckShipped(kShippedLevelCount).empty()) << "no level past the set";
}

// A dog pose whose mouth stands on the wall line above the opening, half a cell out: the
// head's way home and the pressed hand then count as the cell beside the opening.
HandPose WallLinePose(CellWallOpen side) {
    const float outX = side == CellWallOpen::Left    ? -1.0f
                       : side == CellWallOpen::Right ? 1.0f
                                                     : 0.0f;
    const float outY = side == CellWallOpen::Up ? 1.0f : side == CellWallOpen::Down ? -1.0f : 0.0f;
    // Only an opening on the right mirrors the pose. Left gives the dog (-1, 0) and the other two
    // points (-0.45, 0.5) and (-0.73, 0.5); Right gives (1, 0), (0.45, 0.5) and (0.73, 0.5). Up
    // and Down move the dog in y and keep the unmirrored offsets.
    const float facing = side == CellWallOpen::Right ? -1.0f : 1.0f;
    const engine::Vector3 dog{outX, outY, 0};
    return {dog, dog + engine::Vector3{0.55f * facing, 0.5f, 0},
            dog + engine::Vector3{0.27f * facing, 0.5f, 0}};
}

LevelCheckOptions WallLineOptions() {
    // Everything but the pose keeps its default, so a different result comes from the pose alone.
    LevelCheckOptions o;
    o.handPose = WallLinePose;
    return o;
}

TEST_F(LevelBakerTest, CheckNamesWhatIsWrong) {
    struct Case {
        const char* name;
        // Damages one thing in a sound level. The graph was built before the damage and still
        // describes the intact maze. The lambdas capture nothing, which is what lets them convert
        // to a plain function pointer.
        void (*spoil)(LevelPrefab&, const MazeGraph&);
        const char* expected;
        // Cases that leave this out are checked with the default pose.
        bool wallLinePose = false;
    } cases[] = {
        {"trap on the route",
         [](LevelPrefab& l, const MazeGraph& g) {
             // Put the first trap on the item's own cell: nothing reaches the item any more.
             l.go_Traps.front()->GetTransform().SetPosition(
                 l.go_Targets.front()->GetTransform().Position());
             (void)g;
         },
         "avoids the traps"},
        {"trap beside the opening",
         [](LevelPrefab& l, const MazeGraph& g) {
             // The dog's head walks home through the cell its mouth stands in, next to the
             // opening; a trap there catches every item brought back.
             const int start = g.CellAt(l.StartPos);
             // The start cell is skipped so that the trap lands beside it. The same trap is moved
             // each time, so with several cells it ends up in the last one.
             for (int c :
                  LevelCheck::HomeStretchCells(g, l.StartPos, l.EnterFrom, WallLineOptions()))
                 if (c != start) l.go_Traps.front()->GetTransform().SetPosition(g.Centre(c));
         },
         "on its way home", true},
        {"trap where the hand starts",
         [](LevelPrefab& l, const MazeGraph& g) {
             const int start = g.CellAt(l.StartPos);
             // Works like the case above, but with the cells under the hand at the moment of
             // pressing.
             for (int c : LevelCheck::HandStartCells(g, l.StartPos, l.EnterFrom, WallLineOptions()))
                 if (c != start) l.go_Traps.front()->GetTransform().SetPosition(g.Centre(c));
         },
         "where the hand starts", true},
        {"unknown trap", [](LevelPrefab& l, const MazeGraph&) { l.go_Traps.front()->ItemId = 99; },
         "trap 99 has no template"},
        {"no coins", [](LevelPrefab& l, const MazeGraph&) { l.go_Coins.clear(); }, "no coins"},
        {"no item", [](LevelPrefab& l, const MazeGraph&) { l.go_Targets.clear(); },
         "no item to find"},
        {"start outside",
         [](LevelPrefab& l, const MazeGraph&) {
             l.StartPos = {40, 0, 0};
         },
         "outside the maze"},
        {"closed start",
         [](LevelPrefab& l, const MazeGraph& g) {
             // A cell in the middle has no opening to the outside for the dog.
             l.StartPos = g.Centre(g.Columns() / 2 + g.Columns() * (g.Rows() / 2));
         },
         "must start at an opening"},
        {"wrong size", [](LevelPrefab& l, const MazeGraph&) { l.MazeSize.x += 2; }, "MazeSize"},
        {"second opening",
         [](LevelPrefab& l, const MazeGraph& g) {
             // Open the bottom wall of a bottom-row cell away from the start.
             const int start = g.CellAt(l.StartPos);
             // Takes the first column, or the last if the start is in the first, so the new
             // opening is never in the start's own column.
             int column = g.Column(start) == 0 ? g.Columns() - 1 : 0;
             // The cell objects are stored column by column from the bottom up, unlike the graph's
             // numbers, which run along the rows. With 9 rows, the bottom cell of column 5 is
             // child 5 * 9 = 45.
             SceneObject& cell =
                 l.Owner().Child(0).Child(0).Child(static_cast<size_t>(column * g.Rows()));
             cell.GetComponent<CellScript>()->wallD->SetActive(false);
         },
         "walked round"},
    };
    // Each case gets a freshly baked level, so one kind of damage cannot show up in the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& root = Bake(8);  // find-item, with traps
        auto& layout = *root.GetComponent<LevelPrefab>();
        // Several of the cases move or change the first trap, so there has to be one.
        ASSERT_FALSE(layout.go_Traps.empty());
        const LevelCheckOptions o = c.wallLinePose ? WallLineOptions() : LevelCheckOptions{};
        // The untouched level must pass with the same options, or the problem found later might
        // not come from the damage.
        ASSERT_TRUE(LevelCheck::Run(root, o).empty());
        c.spoil(layout, MazeGraph::FromLayout(root));
        std::vector<std::string> problems = LevelCheck::Run(root, o);
        // Other problems may be reported as well, since one change can break several rules; only
        // the expected one has to be among them.
        EXPECT_TRUE(Mentions(problems, c.expected))
            << (problems.empty() ? "no problem found" : problems.front());
        root.Destroy();
        Frame();
    }
}

TEST_F(LevelBakerTest, CheckWantsTheDogOnScreen) {
    SceneObject& root = Bake(0);  // enters from the left
    // The room beside the maze is what varies below, so the level has to be one that is entered
    // from the side.
    ASSERT_EQ(root.GetComponent<LevelPrefab>()->EnterFrom, CellWallOpen::Left);
    struct Case {
        float setupBreadth;
        bool offScreen;
    } cases[] = {{2.0f, false}, {0.0f, true}};
    // The same tree is checked twice and only the breadth changes, so the different answers can
    // come from nothing else.
    for (const auto& c : cases) {
        LevelCheckOptions o;
        o.setupBreadth = c.setupBreadth;  // no room beside the maze: the dog falls off the edge
        EXPECT_EQ(Mentions(LevelCheck::Run(root, o), "dog's place"), c.offScreen) << c.setupBreadth;
    }
}

TEST_F(LevelBakerTest, StatsMeasureRoutesTrapsAndCoins) {
    const LevelPlan plan = PlanLevel(40);  // three items to find
    SceneObject& root = Bake(40);
    auto& layout = *root.GetComponent<LevelPrefab>();
    LevelStats s;
    std::string error;
    ASSERT_TRUE(LevelStats::Measure(root, s, error)) << error;
    EXPECT_FALSE(s.runner);
    EXPECT_EQ(s.columns, plan.columns);
    EXPECT_EQ(s.rows, plan.rows);
    // With several targets the routes can overlap, which is what makes the count of route cells
    // worth checking.
    ASSERT_EQ(s.targets, 3);
    EXPECT_EQ(s.traps, static_cast<int>(layout.go_Traps.size()));

    // The same figures worked out another way: distances from the start, and the cells
    // that lie on the way to some target (a cell whose distance from the start plus its
    // distance to the target equals the start's distance to the target, in a maze with
    // one route between cells).
    MazeGraph g = MazeGraph::FromLayout(root);
    const int start = g.CellAt(layout.StartPos);
    const std::vector<int> fromStart = g.Distances(start);
    int farthest = 0;
    // A set, so that a cell shared by the routes to several targets is counted once.
    std::set<int> onRoutes;
    for (const auto& t : layout.go_Targets) {
        const int cell = g.CellAt(t->GetTransform().Position());
        farthest = std::max(farthest, fromStart[static_cast<size_t>(cell)]);
        const std::vector<int> fromTarget = g.Distances(cell);
        // For a target 10 steps from the start, a cell 4 steps from the start and 6 from the
        // target is on the way: 4 + 6 = 10. A side cell next to it is 5 and 7 steps away, which
        // gives 12, so it is left out.
        for (int c = 0; c < g.CellCount(); ++c)
            if (fromStart[static_cast<size_t>(c)] + fromTarget[static_cast<size_t>(c)] ==
                fromStart[static_cast<size_t>(cell)])
                onRoutes.insert(c);
    }
    EXPECT_EQ(s.routeToFarthest, farthest);
    EXPECT_EQ(s.routeCells, static_cast<int>(onRoutes.size()));
    // The number of coins and their total worth are separate figures, as one coin can be worth
    // more than 1.
    int value = 0;
    for (const auto& coin : layout.go_Coins) value += coin->CoinValue;
    EXPECT_EQ(s.coins, static_cast<int>(layout.go_Coins.size()));
    EXPECT_EQ(s.coinValue, value);

    // Walled in, a target cannot be reached: the route reads -1.
    const int sealed = g.CellAt(layout.go_Targets.back()->GetTransform().Position());
    // The cell object is found by its position, because the graph's cell number is not its child
    // index.
    for (size_t i = 0; i < root.Child(0).Child(0).ChildCount(); ++i) {
        SceneObject& cell = root.Child(0).Child(0).Child(i);
        if (g.CellAt(cell.GetTransform().Position()) != sealed) continue;
        auto* walls = cell.GetComponent<CellScript>();
        // Only this cell's own four walls are raised and its neighbours are left alone; that must
        // be enough to cut it off.
        for (auto* w : {&walls->wallL, &walls->wallR, &walls->wallU, &walls->wallD})
            (*w)->SetActive(true);
    }
    // An unreachable target is a result and not an error, so Measure still succeeds. The -1 stands
    // for the whole figure: the sealed target is not passed over in favour of one that can still
    // be reached.
    ASSERT_TRUE(LevelStats::Measure(root, s, error));
    EXPECT_EQ(s.routeToFarthest, -1);

    // Without a LevelPrefab on the root there is nothing to measure, so the call returns false and
    // the error names the missing component.
    SceneObject& plain = SceneObject::Create("not a level");
    EXPECT_FALSE(LevelStats::Measure(plain, s, error));
    EXPECT_NE(error.find("LevelPrefab"), std::string::npos);
    plain.Destroy();
    root.Destroy();
    Frame();
}

}  // namespace
