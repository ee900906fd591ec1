// The hand's return along the rope, the snap back to its start pose, and the maze-runner's
// drawn path and run.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/rope/Box.h"
#include "src/rope/Collision2DComponent.h"
#include "src/services/DebugOptions.h"
#include "tests/src/rope/RopeTestSupport.h"

using engine::SceneObject;
using engine::Vector3;

namespace {

// The step used for timed runs. A return can end anywhere within a step, so durations are compared
// with a tolerance of two steps.
constexpr float kFrame = 1.0f / 60.0f;

class MoveBackTest : public rope_test::HandTest {
protected:
    // A rope of length 6: from the anchor at the origin 3 right, then 3 up, the hand at its end.
    void DragAnL() {
        Start();
        std::vector<Vector3> path;
        Line(path, {0, 0, 0}, {3, 0, 0}, 0.25f);
        Line(path, {3, 0, 0}, {3, 3, 0}, 0.25f);
        path.push_back({3, 3, 0});
        Walk(path);
        // The expected return times rest on this length. A failed assertion here leaves only this
        // helper, not the test that called it.
        ASSERT_NEAR(rope->Length(), 6, 1e-4f);
    }

    // Frames until the hand's return ends; the seconds it took.
    float RunReturn() {
        float t = 0;
        // The cap of 20 s turns a return that never ends into a failed duration check instead of
        // an endless loop.
        while (hand->IsMoveBack() && t < 20) {
            Frame(kFrame);
            t += kFrame;
        }
        return t;
    }

    int arrivals = 0;
    SceneObject* arrived = nullptr;
    void Listen() {
        // Counts arrivals and keeps the item reported last. Each call adds another listener, so a
        // test calls this once; a second call would count every arrival twice.
        hand->OnHandMoveBack.Subscribe([this](SceneObject* item) {
            ++arrivals;
            arrived = item;
        });
    }
};

TEST_F(MoveBackTest, ReturnLastsTheRopeLengthOverTheSpeed) {
    struct Case {
        const char* what;
        bool byRelease;
        float seconds;
    };
    // The rope is 6 long and the hand's speed is 1, so a plain return takes 6 s and one at twice
    // the speed takes 3 s.
    const Case cases[] = {{"letting go returns at twice the speed", true, 3},
                          {"taking an item returns at the speed", false, 6}};
    Listen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DragAnL();
        if (c.byRelease) {
            hand->MoveBackWhenReleaseFinger = true;
            hand->OnPointerDown();
            hand->OnPointerUp();
        } else {
            auto& item = SceneObject::Create("item");
            item.GetTransform().SetPosition({3, 3, 0});
            item.AddComponent<engine::CircleCollider2D>();
            // Touching the box is enough to start the return: it hands itself to the hand as the
            // grabbed item, and no MoveBack call is needed here.
            item.AddComponent<ropemaze::Box>().OntriggerHand(hand);
            EXPECT_EQ(hand->go_grabbedItem.Get(), &item);
            EXPECT_FALSE(item.GetComponent<engine::CircleCollider2D>()->Enabled())
                << "a taken item can no longer be touched";
        }
        ASSERT_TRUE(hand->IsMoveBack());
        EXPECT_EQ(hand->rig->BodyType(), engine::RigidbodyType2D::Kinematic);
        EXPECT_NEAR(RunReturn(), c.seconds, 2 * kFrame);
        EXPECT_EQ(arrivals, 1);
        EXPECT_EQ(hand->GetTransform().Position(), Vector3(0, 0, 0)) << "at the anchor";
        // Reset for the next case.
        arrivals = 0;
        // The same hand serves both cases. Left set, the release option or the grabbed item would
        // carry over into the next drag.
        hand->MoveBackWhenReleaseFinger = false;
        hand->go_grabbedItem = nullptr;
    }
}

// The debug panel's switch: letting go sends the hand back even when its own setting does
// not ask for it; without either the hand stays where it was let go.
TEST_F(MoveBackTest, TheDebugSwitchMakesAReleasedHandReturn) {
    Listen();
    for (bool debugSwitch : {true, false}) {
        SCOPED_TRACE(debugSwitch ? "switch on" : "switch off");
        DragAnL();
        const Vector3 letGo = hand->GetTransform().Position();
        ropemaze::DebugOptions::IsHandAutoMoveBack = debugSwitch;
        hand->OnPointerDown();
        hand->OnPointerUp();
        // The switch is static and would leak into other tests. It is turned off before the return
        // runs, so the return must go on without it once the release has started it.
        ropemaze::DebugOptions::IsHandAutoMoveBack = false;
        EXPECT_EQ(hand->IsMoveBack(), debugSwitch);
        if (debugSwitch) {
            EXPECT_NEAR(RunReturn(), 3, 2 * kFrame) << "at twice the speed, as any release";
            EXPECT_EQ(hand->GetTransform().Position(), Vector3(0, 0, 0));
        } else {
            Frames(10);
            EXPECT_EQ(hand->GetTransform().Position(), letGo);
        }
    }
}

TEST_F(MoveBackTest, ShortensFromTheHandEndAndSnapsBackToTheStartPose) {
    // The anchor and the start pose are put in different places, so that the end of the return and
    // the later snap can be told apart.
    anchor->GetTransform().SetPosition({0, -1, 0});
    hand->GetTransform().SetPosition({0.5f, 0, 0});
    Start();  // the start pose: (0.5, 0)
    std::vector<Vector3> path;
    Line(path, {0.5f, 0, 0}, {2.5f, 0, 0}, 0.5f);
    path.push_back({2.5f, 0, 0});
    Walk(path);
    const size_t before = rope->WayPoints().size();
    hand->speed = 2;
    hand->MoveBack(nullptr, 1);
    hand->MoveBack(nullptr, 1);  // a second call while returning changes nothing
    size_t last = before;
    while (hand->IsMoveBack()) {
        Frame(kFrame);
        // The frame that ends the return moves the hand to the anchor, so the checks on the
        // shrinking rope no longer apply after it.
        if (!hand->IsMoveBack()) break;
        const auto& points = rope->WayPoints();
        EXPECT_LE(points.size(), last) << "the rope never grows while returning";
        last = points.size();
        // The drawn rope never runs past the hand's remaining path.
        if (!points.empty()) {
            // The first point is the hand's end of the rope. The path was drawn to the right, so
            // on the way back that point may not lie further right than the hand.
            EXPECT_LE(points.front().x, hand->GetTransform().Position().x + 1e-4f);
        }
    }
    EXPECT_EQ(hand->GetTransform().Position(), Vector3(0, -1, 0))
        << "the return ends at the anchor";
    // The snap comes 0.05 s after the arrival: one frame of 0.03 s is too early, and the second
    // brings the total to 0.06 s.
    Frame(0.03f);
    EXPECT_EQ(hand->GetTransform().Position(), Vector3(0, -1, 0));
    Frame(0.03f);
    EXPECT_EQ(hand->GetTransform().Position(), Vector3(0.5f, 0, 0))
        << "0.05 s later, the start pose";
    Frame();
    EXPECT_EQ(rope->WayPoints().size(), 2u) << "recording again: the straight rope";
}

// The dog's collar, where the rope hangs, moves with the dog's animation; the hand takes the
// rope's end to be where the collar was at level start.
TEST_F(MoveBackTest, HandReadsTheRopeWithoutChangingItAndReturnsToTheAnchorsStartPlace) {
    Start();
    const Vector3 atStart = anchor->GetTransform().Position();
    // Moved only after Start, so the place remembered from the start and the anchor's present
    // place differ. The drawn rope must follow the second and the hand's own reading the first.
    anchor->GetTransform().SetPosition({0.5f, -0.5f, 0});
    hand->GetTransform().SetPosition({0, 2, 0});
    Frame();
    ASSERT_EQ(rope->WayPoints().size(), 2u) << "a straight rope";
    const std::vector<Vector3> drawn = rope->WayPoints();
    EXPECT_EQ(drawn.back(), Vector3(0.5f, -0.5f, 0)) << "drawn to the collar where it is";
    EXPECT_EQ(hand->WayPoint().back(), atStart);
    hand->OnPhysicsStep();
    EXPECT_EQ(rope->WayPoints(), drawn) << "reading and turning along the rope change nothing";
    // Turns the forward axis by the model's rotation. From the start place at the origin to the
    // hand at (0, 2) the direction is straight up; measured from the moved collar it would lean to
    // the left, and x would not be 0.
    const Vector3 facing = hand->tr_HandModel->GetTransform().Rotation() * Vector3{0, 0, 1};
    EXPECT_NEAR(facing.x, 0, 1e-5f) << "the model faces away from the collar's start place";
    EXPECT_NEAR(facing.y, 1, 1e-5f);

    hand->MoveBack(nullptr, 1);
    EXPECT_EQ(rope->WayPoints().back(), atStart) << "the frozen rope ends where the return ends";
    RunReturn();
    EXPECT_EQ(hand->GetTransform().Position(), atStart);
}

TEST_F(MoveBackTest, HeldBoxIsDroppedUnlessTheHandKeepsIt) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "keeps" : "drops");
        DragAnL();
        // Decides what is left once the return has ended: without it both the box's link to the
        // hand and the hand's link to what it holds are cleared, with it both remain.
        hand->isHoldTarget = keep;
        auto& item = SceneObject::Create("item");
        item.GetTransform().SetPosition({3, 3, 0});
        auto& box = item.AddComponent<ropemaze::Box>();
        box.OntriggerHand(hand);
        RunReturn();
        EXPECT_EQ(box.hand.Get(), keep ? hand : nullptr);
        EXPECT_EQ(hand->Hander() != nullptr, keep);
        // Both rounds use the same hand, so what it grabbed and holds is cleared by hand; the
        // keeping round would otherwise leave it occupied.
        hand->go_grabbedItem = nullptr;
        hand->isHoldTarget = false;
        hand->hander = nullptr;
    }
}

TEST_F(MoveBackTest, TrapStopsTheReturnWhereItIs) {
    DragAnL();
    hand->MoveBack(nullptr, 1);
    // One second at speed 1 covers 1 of the rope's 6 units, so the trap strikes well before the
    // end.
    Frames(60, kFrame);
    Vector3 stopped = hand->GetTransform().Position();
    hand->OnTriggerTrap(nullptr);
    EXPECT_FALSE(hand->IsMoveBack());
    EXPECT_FALSE(rope->rending) << "the rope stops following the hand";
    EXPECT_TRUE(hand->DogMouthParentDefault->ActiveSelf())
        << "the caught head stays: the hand is the dog's head in a find-item level";
    // Another second, in which a return still running would have moved the hand on by about one
    // unit.
    Frames(60, kFrame);
    EXPECT_EQ(hand->GetTransform().Position(), stopped);
}

TEST_F(MoveBackTest, EmptyRopeReturnsAtOnce) {
    Start();
    Listen();
    // With no points left there is no path to walk. The return must still end within a frame and
    // report its arrival, since listeners wait for that event.
    rope->ClearWayPoints();
    hand->MoveBack(nullptr, 1);
    Frame();
    EXPECT_FALSE(hand->IsMoveBack());
    EXPECT_EQ(arrivals, 1);
}

// Sets up a maze run in which the pressed hand has drawn a path 3 up and 2 right from (1, 1). The
// runner is an object of its own that stays at the start while the path is drawn, and the goal
// lies half a unit above the path's end.
class MazeRunnerTest : public MoveBackTest {
protected:
    MazeRunnerTest() {
        link.mode = ropemaze::GamePlayType::MazeRunner;
        hand->GetTransform().SetPosition({1, 1, 0});
        auto& dog = SceneObject::Create("dog");
        hand->SetDogMazeRunner(&dog, {1, 1, 0});
        runner = hand->go_MazeRunner.Get();
        Start();
        hand->OnPointerDown();
        std::vector<Vector3> path;
        Line(path, {1, 1, 0}, {1, 4, 0}, 0.25f);
        Line(path, {1, 4, 0}, {3, 4, 0}, 0.25f);
        path.push_back({3, 4, 0});
        Walk(path);
        goal = &SceneObject::Create("goal");
        goal->GetTransform().SetPosition({3, 4.5f, 0});
        goal->AddComponent<ropemaze::Box>();
    }
    SceneObject* runner = nullptr;
    SceneObject* goal = nullptr;
};

TEST_F(MazeRunnerTest, ReleaseBeforeTheGoalDiscardsThePath) {
    // Makes sure that a real path was drawn; without one, the empty rope after the release would
    // prove nothing.
    ASSERT_GT(rope->WayPoints().size(), 3u);
    hand->OnPointerUp();
    EXPECT_EQ(hand->GetTransform().Position(), Vector3(1, 1, 0));
    EXPECT_TRUE(rope->WayPoints().empty());
    // Recording goes by the hand's position, so a jump back could still show up as new points in
    // the next frame. The second check rules that out.
    Frame();
    EXPECT_TRUE(rope->WayPoints().empty()) << "the jump back leaves no trace";
    EXPECT_EQ(runner->GetTransform().Position(), Vector3(1, 1, 0)) << "the runner has not moved";
}

TEST_F(MazeRunnerTest, GoalStartsTheRunAlongTheDrawnPath) {
    auto* other = &SceneObject::Create("coin");
    // Calls the collider's handler directly in place of a real contact. This object has no Box, so
    // it must be ignored.
    hand->colider2d->actionTriggerEnter(other);
    EXPECT_FALSE(hand->IsMoveBack()) << "only a box starts the run";

    hand->colider2d->actionTriggerEnter(goal);
    EXPECT_TRUE(hand->IsMoveBack());
    EXPECT_FALSE(rope->rending) << "the drawn path disappears at once";
    EXPECT_FALSE(hand->colider2d->Owner().ActiveSelf());
    // The run adds a last leg from the path's end at (3, 4) to the goal at (3, 4.5), which makes
    // 5.5 in all.
    const float length = 3 + 2 + 0.5f;  // up, right, then to the goal
    EXPECT_NEAR(rope->Length(), length, 1e-4f);
    // Before the goal this same release would throw the path away; once the run has begun it must
    // leave it alone.
    hand->OnPointerUp();  // letting go does not stop the runner
    float t = 0;
    while (hand->IsMoveBack() && t < 10) {
        Frame(kFrame);
        t += kFrame;
    }
    EXPECT_NEAR(t, length / hand->speedMazeRun, 2 * kFrame);
    // In this mode the runner is what travels the path, so its position is checked and not the
    // hand's.
    Vector3 end = runner->GetTransform().Position();
    EXPECT_NEAR(end.x, 3, 1e-4f);
    EXPECT_NEAR(end.y, 4.5f, 1e-4f);
}

TEST_F(MazeRunnerTest, GoalReachedTellsTheLevel) {
    Listen();
    hand->go_grabbedItem = goal;
    hand->MoveBack(nullptr, 1);
    // No frame has run since the call, so in this mode MoveBack itself reports the arrival,
    // together with the grabbed goal.
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(arrived, goal);
}

}  // namespace
