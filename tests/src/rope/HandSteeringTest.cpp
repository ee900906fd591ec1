// The steering law: the hand's body is driven at a constant speed towards the finger, the
// approach to that speed smoothed per step, and stops within 0.1 of it.

#include <gtest/gtest.h>

#include "engine/animation/Figure.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "src/game/model/MazeRunnerDogPrefab.h"
#include "tests/src/rope/RopeTestSupport.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Starts every test with the hand already pressed once, because Move ignores its target without a
// press. Tests that count presses must include this first one, and those that need a free hand
// release it first.
class HandSteeringTest : public rope_test::HandTest {
protected:
    HandSteeringTest() {
        Start();
        hand->OnPointerDown();
        body = hand->rig.Get();
    }
    engine::Rigidbody2D* body = nullptr;
};

TEST_F(HandSteeringTest, VelocityApproachesTheDragSpeedTowardsTheFinger) {
    struct Case {
        const char* what;
        Vector3 target;  // from the hand at the origin
        Vector2 before;
        float step;
        Vector2 after;
    };
    // The wanted speed is 8, and a step closes ten times its length of the gap, at most all of it.
    // From rest, 0.02 s gives 0.2 of 8, which is 1.6; from 4 it gives 4 + 0.2 * 4 = 4.8. A step of
    // 0.2 s would give a factor of 2 and is held at 1, so it lands on 8 without overshooting. In
    // the depth case the distance is 0.5, of which 0.3 lies in the plane, so the planar speed is 8
    // * 0.6 = 4.8.
    const Case cases[] = {
        {"within 0.1 the hand stops", {0.09f, 0, 0}, {3, 1}, 0.02f, {0, 0}},
        {"beyond 0.1 it accelerates", {0.11f, 0, 0}, {0, 0}, 0.02f, {1.6f, 0}},
        {"a 0.02 s step closes 20 % of the gap", {0, 5, 0}, {0, 4}, 0.02f, {0, 4.8f}},
        {"a 0.2 s step jumps to the wanted speed", {-3, 0, 0}, {0, 2}, 0.2f, {-8, 0}},
        {"the speed does not grow with the distance", {400, 0, 0}, {8, 0}, 0.02f, {8, 0}},
        {"a depth difference shortens the planar part", {0.3f, 0, 0.4f}, {0, 0}, 0.2f, {4.8f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Position and velocity are both set anew, since the result depends on each and the
        // previous case has changed the velocity.
        hand->GetTransform().SetPosition({0, 0, 0});
        body->SetVelocity(c.before);
        hand->Move(c.target, c.step);
        EXPECT_NEAR(body->Velocity().x, c.after.x, 1e-4f);
        EXPECT_NEAR(body->Velocity().y, c.after.y, 1e-4f);
    }
}

TEST_F(HandSteeringTest, NothingSteersWithoutThePressOrAfterDisabling) {
    hand->OnPointerUp();
    EXPECT_EQ(body->BodyType(), engine::RigidbodyType2D::Kinematic);
    hand->Move({2, 0, 0}, 0.2f);
    EXPECT_EQ(body->Velocity(), Vector2(0, 0)) << "released: targets are ignored";

    hand->OnPointerDown();
    EXPECT_EQ(body->BodyType(), engine::RigidbodyType2D::Dynamic);
    hand->DisableControl();
    // A press after disabling must not bring the steering back, although the same press made the
    // body Dynamic a few lines above.
    hand->OnPointerDown();
    hand->Move({2, 0, 0}, 0.2f);
    Frame(0.02f);
    EXPECT_EQ(body->Velocity(), Vector2(0, 0)) << "disabled for good";
    EXPECT_EQ(hand->GetTransform().Position(), Vector3(0, 0, 0));
}

TEST_F(HandSteeringTest, FollowerUsesItsOwnSpeedAndTurnsTheRunnerFigure) {
    auto& dogObj = engine::SceneObject::Create("dog");
    auto& dog = dogObj.AddComponent<ropemaze::MazeRunnerDogPrefab>();
    auto& figureObj = engine::SceneObject::Create("figure", &dogObj);
    dog.Skeleton = &figureObj.AddComponent<engine::Figure>();
    hand->dogSkin = &dog;
    hand->go_follower = &dogObj;
    // With a follower set, its speed takes the place of the usual 8. The 0.2 s step reaches the
    // wanted speed at once, so the velocity is exactly 5 to the left.
    hand->followerSpeed = 5;
    hand->GetTransform().SetPosition({0, 0, 0});
    hand->Move({-2, 0, 0}, 0.2f);
    EXPECT_NEAR(body->Velocity().x, -5, 1e-4f);
    // The figure is mirrored through the sign of its x scale: -1 when heading left, 1 when heading
    // right.
    EXPECT_EQ(figureObj.GetTransform().LocalScale(), Vector3(-1, 1, 1));
    hand->Move({2, 0, 0}, 0.2f);
    EXPECT_EQ(figureObj.GetTransform().LocalScale(), Vector3(1, 1, 1));
}

TEST_F(HandSteeringTest, ReleasesCountPressesAndOnlyTheLastOneLetsGo) {
    // The second press, on top of the one made by the fixture. The first release only lowers the
    // count from 2 to 1, and the hand stays steerable until the count reaches 0.
    hand->OnPointerDown();
    EXPECT_EQ(hand->TouchCount, 2);
    hand->OnPointerUp();
    EXPECT_EQ(hand->TouchCount, 1);
    EXPECT_TRUE(hand->EnableMove) << "an unbalanced release changes nothing else";
    hand->OnPointerUp();
    EXPECT_FALSE(hand->EnableMove);
    EXPECT_FALSE(hand->IsMoveBack()) << "letting go without return-on-release stays put";

    link.state = ropemaze::GameState::Wait;
    hand->OnPointerDown();
    EXPECT_EQ(hand->TouchCount, 0) << "presses outside play are ignored";
    EXPECT_FALSE(hand->EnableMove);
}

TEST_F(HandSteeringTest, AReleaseWhosePressWasNotCountedIsIgnored) {
    // Gives back the fixture's press, so the count starts at 0. The stray release below must not
    // take it to -1, or the next press would only bring it to 0 and not to the 1 expected.
    hand->OnPointerUp();
    ASSERT_EQ(hand->TouchCount, 0);
    link.state = ropemaze::GameState::Wait;
    hand->OnPointerDown();  // the finger goes down during the title
    link.state = ropemaze::GameState::Playing;
    hand->OnPointerUp();  // ... and comes up in play
    EXPECT_EQ(hand->TouchCount, 0);

    // The next drag lets go on its own release.
    hand->OnPointerDown();
    EXPECT_EQ(hand->TouchCount, 1);
    EXPECT_TRUE(hand->EnableMove);
    // Gives the body a speed of 1.6, so that the zero velocity checked after the release shows
    // that letting go really stops it.
    hand->Move({3, 0, 0}, 0.02f);
    hand->OnPointerUp();
    EXPECT_EQ(hand->TouchCount, 0);
    EXPECT_FALSE(hand->EnableMove);
    EXPECT_EQ(body->BodyType(), engine::RigidbodyType2D::Kinematic);
    EXPECT_EQ(body->Velocity().x, 0.0f);
    EXPECT_EQ(body->Velocity().y, 0.0f);
}

TEST_F(HandSteeringTest, TheBodyIsStoppedByWallsAndSlidesAlongThem) {
    // A wall across the way at x = 1; the finger is beyond it and a little up.
    auto& wall = engine::SceneObject::Create("wall");
    wall.SetLayer(1);
    wall.GetTransform().SetPosition({1, 0, 0});
    auto& box = wall.AddComponent<engine::BoxCollider2D>();
    // The wall is 0.1 thick, so its near face is at x = 0.95, and tall enough that the hand cannot
    // get round it.
    box.SetSize({0.1f, 10});
    hand->GetTransform().SetPosition({0, 0, 0});
    // 1.2 s at a speed of 8 would be ample to reach the finger, about 3.6 away, so only the wall
    // can keep x below 0.9. The direction is worked out anew each step, which lets the hand go on
    // climbing towards y = 2 while it is held.
    for (int i = 0; i < 60; ++i) {
        hand->Move({3, 2, 0}, 0.02f);
        Frame(0.02f);
    }
    Vector3 p = hand->GetTransform().Position();
    EXPECT_LT(p.x, 0.9f) << "the wall stops the hand";
    EXPECT_GT(p.y, 1.5f) << "and it slides along it";
}

}  // namespace
