/*
 * Exercises the TavrinExtensions helpers for popup zooms, random picks and list edits, agent
 * lookup, points around a centre, range tests, nearest colliders and the timed hop. Tests that
 * need scene objects, logging or frames use the fixture, while plain calculations run without it.
 * Zooms and hops are stepped by hand with Frame and Frames, so their state can be checked at
 * chosen times. Completion callbacks count their calls or set a flag, which shows both that they
 * ran and, after extra frames, that they did not run again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/navmesh/NavMesh.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/TavrinExtensions.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using ropemaze::TavrinExtensions;

namespace {

class TavrinExtensionsTest : public testing_support::EngineTest {
protected:
    // The zooms are tweens, which this system advances on each frame.
    TavrinExtensionsTest() { engine.AddSystem<TweenSystem>(); }

    RectTransform& Panel() {
        auto& object = SceneObject::Create("panel");
        return object.AddComponent<RectTransform>();
    }
};

// --- popups ------------------------------------------------------------------------------

TEST_F(TavrinExtensionsTest, DoOpenActivatesZoomsFromZeroWithOvershootOnUnscaledTime) {
    RectTransform& panel = Panel();
    panel.Owner().SetActive(false);
    int opened = 0;
    Time::SetTimeScale(0);  // a paused game still opens its popups
    TavrinExtensions::DoOpen(&panel, [&] { ++opened; });
    EXPECT_TRUE(panel.Owner().ActiveSelf());
    EXPECT_EQ(panel.GetTransform().LocalScale(), Vector3::Zero());
    float largest = 0;
    // Three frames of 0.05 s must finish the zoom. The scale is sampled after each one, because
    // the overshoot can no longer be seen once the scale has settled at one.
    for (int i = 0; i < 3; ++i) {
        Frame(0.05f);
        largest = std::max(largest, panel.GetTransform().LocalScale().x);
    }
    EXPECT_GT(largest, 1.05f);  // the overshoot on the way
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(panel.GetTransform().LocalScale(), Vector3::One());
    // A further frame shows that the completion is not called a second time.
    Frame(0.05f);
    EXPECT_EQ(opened, 1);
}

TEST_F(TavrinExtensionsTest, DoCloseLeavesTheObjectActiveAtScaleZero) {
    RectTransform& panel = Panel();
    bool closed = false;
    TavrinExtensions::DoClose(&panel, [&] { closed = true; });
    // At 0.1 s the close is still under way; the next 0.05 s must finish it.
    Frames(2, 0.05f);
    EXPECT_LT(panel.GetTransform().LocalScale().x, 1.0f);
    Frame(0.05f);
    EXPECT_TRUE(closed);
    EXPECT_EQ(panel.GetTransform().LocalScale(), Vector3::Zero());
    // Closing only shrinks the object. A caller that wants it inactive has to do that itself, for
    // example in the completion.
    EXPECT_TRUE(panel.Owner().ActiveSelf());
}

TEST_F(TavrinExtensionsTest, DoOpenInterruptsAClosingPopupWhoseCompletionNeverRuns) {
    RectTransform& panel = Panel();
    bool closed = false, opened = false;
    TavrinExtensions::DoClose(&panel, [&] { closed = true; });
    // 0.1 s is too short for the close to finish, so DoOpen below meets it in flight.
    Frame(0.1f);
    EXPECT_GT(panel.GetTransform().LocalScale().x, 0.0f);
    TavrinExtensions::DoOpen(&panel, [&] { opened = true; });
    EXPECT_EQ(panel.GetTransform().LocalScale(), Vector3::Zero());
    // 0.3 s is more than the close had left, so a close that was still running would have called
    // its completion by now.
    Frames(6, 0.05f);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(opened);
    EXPECT_EQ(panel.GetTransform().LocalScale(), Vector3::One());
}

TEST_F(TavrinExtensionsTest, ZoomsWithoutARectangleDoNothingAndAsRectTransformFindsIt) {
    bool ran = false;
    // Without a rectangle the returned tween is inactive and the callback is dropped, so a caller
    // must not wait for the completion.
    EXPECT_FALSE(TavrinExtensions::DoOpen(nullptr, [&] { ran = true; }).IsActive());
    EXPECT_FALSE(TavrinExtensions::DoClose(nullptr, [&] { ran = true; }).IsActive());
    Frames(20);
    EXPECT_FALSE(ran);

    RectTransform& panel = Panel();
    EXPECT_EQ(TavrinExtensions::AsRectTransform(panel.GetTransform()), &panel);
    EXPECT_EQ(TavrinExtensions::AsRectTransform(SceneObject::Create("plain").GetTransform()),
              nullptr);
}

// --- collections -------------------------------------------------------------------------

TEST_F(TavrinExtensionsTest, GetRandomOfNothingIsNoneAndOfOneListEveryIndexComesUp) {
    std::vector<int> empty;
    // An empty list and a null one both give no value. The null calls spell out the element type
    // because it cannot be deduced from nullptr.
    EXPECT_FALSE(TavrinExtensions::GetRandom(empty).has_value());
    EXPECT_FALSE(TavrinExtensions::GetRandom<int>(nullptr).has_value());
    EXPECT_FALSE(TavrinExtensions::GetRandom<int>(nullptr, 2).has_value());

    // The fixed seed makes the 200 draws repeatable. The first loop below catches an element that
    // is not drawn, the second a value from outside the list.
    Random::Seed(7);
    std::vector<int> list{10, 20, 30};
    std::vector<int> seen;
    for (int i = 0; i < 200; ++i) seen.push_back(*TavrinExtensions::GetRandom(list));
    for (int v : list) EXPECT_NE(std::find(seen.begin(), seen.end(), v), seen.end()) << v;
    for (int v : seen) EXPECT_NE(std::find(list.begin(), list.end(), v), list.end()) << v;
}

TEST_F(TavrinExtensionsTest, GetRandomCountGivesDistinctElementsOrAllOfThemInOrder) {
    std::vector<int> three{3, 1, 2};
    // Asking for at least as many elements as there are returns the whole list unshuffled.
    EXPECT_EQ(TavrinExtensions::GetRandom(three, 5), three);
    EXPECT_EQ(TavrinExtensions::GetRandom(three, 3), three);

    Random::Seed(11);
    std::vector<int> five{1, 2, 3, 4, 5};
    for (int round = 0; round < 20; ++round) {
        std::vector<int> picked = TavrinExtensions::GetRandom(five, 3);
        ASSERT_EQ(picked.size(), 3u);
        // std::unique removes only equal neighbours, so the picks are sorted first. When it
        // returns the end, no value occurred twice.
        std::sort(picked.begin(), picked.end());
        EXPECT_EQ(std::unique(picked.begin(), picked.end()), picked.end());
    }
    // Fewer distinct elements than asked for: each once, instead of drawing forever.
    std::vector<int> repeats{4, 4, 4, 9};
    // The count of 3 is below the size of 4, so the whole-list case does not apply. Distinctness
    // goes by value, which leaves just 4 and 9.
    std::vector<int> picked = TavrinExtensions::GetRandom(repeats, 3);
    std::sort(picked.begin(), picked.end());
    EXPECT_EQ(picked, (std::vector<int>{4, 9}));
    EXPECT_TRUE(TavrinExtensions::GetRandom(five, 0).empty());
}

TEST_F(TavrinExtensionsTest, ShuffleKeepsTheElementsAndIndexOfInsertWork) {
    Random::Seed(3);
    std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> shuffled = list;
    TavrinExtensions::Shuffle(shuffled);
    // Depends on the seed: a shuffle can by chance give back the original order.
    EXPECT_NE(shuffled, list);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, list);

    EXPECT_EQ(TavrinExtensions::IndexOf(list, 3), 2);
    EXPECT_EQ(TavrinExtensions::IndexOf(list, 42), -1);
    EXPECT_EQ(TavrinExtensions::Insert(std::vector<int>{1}, 2), (std::vector<int>{1, 2}));
}

// --- numbers -----------------------------------------------------------------------------

TEST_F(TavrinExtensionsTest, GetAgenTypeIDByNameFindsTheFirstSettingOfThatName) {
    NavMeshBuildSettings humanoid, small, again;
    humanoid.agentTypeID = 0;
    humanoid.name = "Humanoid";
    small.agentTypeID = 17;
    small.name = "2D";
    again.agentTypeID = 99;
    again.name = "2D";
    // Two settings share the name 2D, with ids 17 and 99, so their order decides the result.
    NavMesh::SetSettingsOverride({humanoid, small, again});
    EXPECT_EQ(TavrinExtensions::GetAgenTypeIDByName("2D"), 17);
    EXPECT_EQ(TavrinExtensions::GetAgenTypeIDByName("Humanoid"), 0);
    // Names are matched with case. A miss gives -1 because 0 is a valid id, as Humanoid shows.
    EXPECT_EQ(TavrinExtensions::GetAgenTypeIDByName("2d"), -1);
    // The override outlives this call, so it is emptied to keep these settings out of later tests.
    NavMesh::SetSettingsOverride({});
}

TEST(TavrinExtensionsValues, PointsOnAnArcAndOnACircle) {
    // The centre lies off the origin, so a result that forgot to add it would fail.
    const Vector3 c{1, 0, 0}, fwd{0, 0, 1}, right{1, 0, 0};
    auto near = [](Vector3 a, Vector3 b) { return Vector3::Distance(a, b) < 1e-4f; };
    EXPECT_TRUE(near(TavrinExtensions::GetPositionOnArc(c, fwd, right, 90, 2, 1, 0), {1, 0, 2}));
    // Three points over 90 degrees: -45, 0 and 45 degrees from the middle.
    EXPECT_TRUE(near(TavrinExtensions::GetPositionOnArc(c, fwd, right, 90, 2, 3, 0), {-1, 0, 2}));
    EXPECT_TRUE(near(TavrinExtensions::GetPositionOnArc(c, fwd, right, 90, 2, 3, 1), {1, 0, 2}));
    EXPECT_TRUE(near(TavrinExtensions::GetPositionOnArc(c, fwd, right, 90, 2, 3, 2), {3, 0, 2}));

    // The forward vector's length has no effect: fwd * 5 still gives radius 2. Index 0 lies along
    // right, and each index turns 360 / 4 = 90 degrees towards forward, so index 1 is (1, 0, 0) +
    // 2 * (0, 0, 1) = (1, 0, 2).
    EXPECT_TRUE(near(TavrinExtensions::GetPositionSurround(c, fwd * 5, right, 2, 4, 0), {3, 0, 0}));
    EXPECT_TRUE(near(TavrinExtensions::GetPositionSurround(c, fwd * 5, right, 2, 4, 1), {1, 0, 2}));
    EXPECT_TRUE(near(TavrinExtensions::GetPositionSurround(c, fwd, right, 2, 4, 2), {-1, 0, 0}));
}

TEST_F(TavrinExtensionsTest, SurroundWithOnePointIsRandomOnTheCircleAndOutOfRangeWarns) {
    const Vector3 c{0, 1, 0};
    Vector3 p = TavrinExtensions::GetPositionSurround(c, {0, 0, 1}, {1, 0, 0}, 3, 1, 0);
    // The angle is random, so only what holds for every angle is checked: the radius of 3, and y =
    // 1, because forward and right both lie in the xz plane.
    EXPECT_NEAR(Vector3::Distance(p, c), 3, 1e-4f);
    EXPECT_FLOAT_EQ(p.y, 1);

    LogCapture log;
    // With 4 points the last valid index is 3. Index 4 gives back the centre itself along with the
    // logged message.
    EXPECT_EQ(TavrinExtensions::GetPositionSurround(c, {0, 0, 1}, {1, 0, 0}, 3, 4, 4), c);
    EXPECT_TRUE(log.Contains("Cannot find position, index is out of range! total = 4; index = 4"));
}

TEST_F(TavrinExtensionsTest, IsInsideIncludesBoundsAndFirstInactiveChildIsFound) {
    // The upper edge is x = 1 + 1 = 2, which still counts as inside, while 2.01 does not.
    EXPECT_TRUE(TavrinExtensions::IsInside(Vector3{2, 1, 0}, {1, 1, 0}, {1, 0, 0}));
    EXPECT_FALSE(TavrinExtensions::IsInside(Vector3{2.01f, 1, 0}, {1, 1, 0}, {1, 0, 0}));
    // The integer form measures from a corner: {0, 0} and {3, 3} admit 0 to 3 on each axis. Read
    // as a centre and half size, they would also admit the -1 below.
    EXPECT_TRUE(TavrinExtensions::IsInside(ropemaze::Vector2Int{3, 0}, {0, 0}, {3, 3}));
    EXPECT_FALSE(TavrinExtensions::IsInside(ropemaze::Vector2Int{-1, 2}, {0, 0}, {3, 3}));

    auto& parent = SceneObject::Create("parent");
    SceneObject::Create("a", &parent);
    auto& b = SceneObject::Create("b", &parent);
    auto& c = SceneObject::Create("c", &parent);
    EXPECT_EQ(TavrinExtensions::GetFirstInactiveChild(parent.GetTransform()), nullptr);
    // c is switched off before b, yet b is the expected answer: child order decides, not the order
    // of deactivation.
    c.SetActive(false);
    b.SetActive(false);
    EXPECT_EQ(TavrinExtensions::GetFirstInactiveChild(parent.GetTransform()), &b.GetTransform());
}

TEST_F(TavrinExtensionsTest, GetNearestPicksTheClosestColliderAndNoneOfNothing) {
    auto collider = [](const char* name, Vector3 at) {
        auto& object = SceneObject::Create(name);
        object.GetTransform().SetPosition(at);
        return static_cast<Collider2D*>(&object.AddComponent<CircleCollider2D>());
    };
    Collider2D* far = collider("far", {5, 0, 0});
    Collider2D* near = collider("near", {1, 1, 0});
    Collider2D* tie = collider("tie", {-1, 1, 0});
    // near and tie are both sqrt(2) away from the origin, so the earlier entry wins, and the null
    // entry is skipped. From (4, 0, 0), far is 1 away and near about 3.16.
    std::vector<Collider2D*> found{far, nullptr, near, tie};
    EXPECT_EQ(TavrinExtensions::GetNearest(found, {0, 0, 0}), near);
    EXPECT_EQ(TavrinExtensions::GetNearest(found, {4, 0, 0}), far);
    EXPECT_EQ(TavrinExtensions::GetNearest({}, {0, 0, 0}), nullptr);
}

// --- hop ---------------------------------------------------------------------------------

TEST_F(TavrinExtensionsTest, JumpWithTimeZeroEndsInItsFirstStep) {
    auto& jumper = SceneObject::Create("jumper");
    // Differs from both the start and the target, so the check below also shows that the callback
    // wrote it.
    Vector3 seenAtEnd{-1, -1, -1};
    int ends = 0;
    TavrinExtensions::JumpTo(jumper.GetTransform(), {3, 4, 0}, 1, 0, [&] {
        ++ends;
        seenAtEnd = jumper.GetTransform().Position();
    });
    // No frame has run yet: with time 0 the whole hop, including its end action, happens inside
    // the JumpTo call.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(seenAtEnd, Vector3::Zero());  // the end action runs before the final placement
    EXPECT_EQ(jumper.GetTransform().Position(), (Vector3{3, 4, 0}));
    Frames(3);
    EXPECT_EQ(ends, 1);
}

TEST_F(TavrinExtensionsTest, JumpRisesOverTheHigherEndAndLandsOnTheTarget) {
    auto& jumper = SceneObject::Create("jumper");
    jumper.GetTransform().SetPosition({9, 9, 0});
    int ends = 0;
    // From (0, 0) to (4, 2): lift = 1 + |9 - 2| read from where the jumper stood.
    TavrinExtensions::JumpTo(
        jumper.GetTransform(), {4, 2, 0}, 1, 1, [&] { ++ends; }, Vector3{0, 0, 0});
    // The explicit start replaces the jumper's own position within the call, before the first
    // frame.
    EXPECT_EQ(jumper.GetTransform().Position(), Vector3::Zero());
    // Each step places the jumper for the time counted so far, then adds the frame's step,
    // so the place for 0.5 s is written in the sixth frame.
    Frames(6, 0.1f);
    Vector3 mid = jumper.GetTransform().Position();
    EXPECT_NEAR(mid.x, 2, 1e-4);
    // Halfway, the straight line from 0 to 2 gives 1. The curve is 1 at that point, so the full
    // lift of 1 + |9 - 2| = 8 is added, which makes 9.
    EXPECT_NEAR(mid.y, 1 + 8, 1e-3);
    // These bring the count to ten frames, the tenth writing the place for 0.9 s. The eleventh
    // finds the full second counted and ends the hop.
    Frames(4, 0.1f);
    EXPECT_EQ(ends, 0);
    Frame(0.1f);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(jumper.GetTransform().Position(), (Vector3{4, 2, 0}));
}

TEST_F(TavrinExtensionsTest, JumperDestroyedOnTheWayStillRunsTheEndAction) {
    auto& jumper = SceneObject::Create("jumper");
    int ends = 0;
    TavrinExtensions::JumpTo(jumper.GetTransform(), {4, 0, 0}, 1, 1, [&] { ++ends; });
    Frames(2, 0.1f);
    jumper.Destroy();
    // Only 0.5 s of the one-second hop has been stepped by now, so the end action comes from
    // losing the jumper, not from landing. An end action therefore cannot assume that the jumper
    // still exists.
    Frames(3, 0.1f);
    EXPECT_EQ(ends, 1);
    // Runs well past the planned landing time, to show that the end action is not repeated.
    Frames(20, 0.1f);
    EXPECT_EQ(ends, 1);
}

TEST(TavrinExtensionsValues, JumpingCurveHasItsThreeKeys) {
    const auto& keys = TavrinExtensions::jumpingCurve.Keys();
    // Stops the test here on a wrong size, since keys[2] below would otherwise read out of range.
    ASSERT_EQ(keys.size(), 3u);
    // This peak of 1 is what makes a hop's lift its full height above the straight line at half
    // time.
    EXPECT_FLOAT_EQ(TavrinExtensions::jumpingCurve.Evaluate(0.5f), 1);
    EXPECT_FLOAT_EQ(keys[0].outWeight, 0.17f);
    EXPECT_FLOAT_EQ(keys[2].inTangent, -6.2f);
    EXPECT_EQ(TavrinExtensions::frameByLevel.at(2), "frame_2");
    EXPECT_EQ(TavrinExtensions::colorByLevel.at(1), (Color{0.25f, 1, 0.3f, 1}));
}

}  // namespace
