// A small body steered by velocity, as the player's hand is, against thin walls: it must be
// stopped by them, slide along them, and never pass through, whatever the target.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Time.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::Rigidbody2D;
using engine::Vector2;
using physics_test::PhysicsTest;

// Velocity steering: close 20 % of the gap to the wanted velocity each 0.02 s step.
class Steer : public engine::Component {
    ENGINE_TYPE(Steer)
public:
    Vector2 target;
    float speed = 8;
    void OnPhysicsStep() override {
        auto* rb = Owner().GetComponent<Rigidbody2D>();
        Vector2 pos = rb->Position();
        Vector2 d = target - pos;
        Vector2 v = rb->Velocity();
        if (d.SqrMagnitude() > 0.01f) {
            Vector2 wanted = d.Normalized() * speed;
            float k = std::clamp(10 * engine::Time::DeltaTime(), 0.0f, 1.0f);
            rb->SetVelocity(v + (wanted - v) * k);
        } else {
            rb->SetVelocity({0, 0});
        }
    }
};

constexpr float kRadius = 0.1f;
constexpr float kThickness = 0.1f;

class WallSlideTest : public PhysicsTest {
protected:
    // An L-shaped corner: a wall on the right (inner face x = 0.95) and one on top (inner
    // face y = 0.95), meeting at the upper right.
    WallSlideTest() {
        Wall({1.0f, 0.0f}, {kThickness, 2.1f}, "right wall");
        Wall({0.0f, 1.0f}, {2.1f, kThickness}, "top wall");
    }

    Steer& Hand(Vector2 start, float speed = 8) {
        Rigidbody2D& rb = Ball(start, kRadius, "hand");
        rb.SetFreezeRotation(true);
        Steer& s = rb.Owner().AddComponent<Steer>();
        s.speed = speed;
        return s;
    }

    // Steps towards `target`, checking after every step that the hand is on the inner side
    // of both walls (a hair of slop allowed). Returns the final position.
    Vector2 DriveTo(Steer& hand, Vector2 target, int steps) {
        hand.target = target;
        auto* rb = hand.Owner().GetComponent<Rigidbody2D>();
        for (int i = 0; i < steps; ++i) {
            Steps(1);
            Vector2 p = rb->Position();
            EXPECT_LE(p.x + kRadius, 0.95f + 0.011f) << "through the right wall at step " << i;
            EXPECT_LE(p.y + kRadius, 0.95f + 0.011f) << "through the top wall at step " << i;
            Vector3Equal(hand.Owner().GetTransform().Position(), p);
        }
        return rb->Position();
    }

    static void Vector3Equal(engine::Vector3 object, Vector2 body) {
        EXPECT_NEAR(object.x, body.x, 1e-5f);
        EXPECT_NEAR(object.y, body.y, 1e-5f);
    }
};

TEST_F(WallSlideTest, SlidesAlongTheWallTowardsTheTarget) {
    Steer& hand = Hand({0, -0.8f});
    // The target lies beyond the right wall, higher up: the hand meets the wall, then
    // slides up along it to the target's height.
    Vector2 end = DriveTo(hand, {3.0f, 0.4f}, 100);
    EXPECT_NEAR(end.x, 0.85f, 0.02f);
    EXPECT_NEAR(end.y, 0.4f, 0.1f);
}

TEST_F(WallSlideTest, SettlesIntoTheCornerWithoutPassingEitherWall) {
    Steer& hand = Hand({-0.5f, -0.5f});
    Vector2 end = DriveTo(hand, {5.0f, 4.0f}, 150);
    EXPECT_NEAR(end.x, 0.85f, 0.02f);
    EXPECT_NEAR(end.y, 0.85f, 0.02f);
}

TEST_F(WallSlideTest, NeverTunnelsWhateverTheApproach) {
    struct Case {
        Vector2 start, target;
        float speed;
    };
    const Case cases[] = {
        {{0.5f, 0}, {10, 0}, 8},          // straight into the right wall
        {{0, 0.5f}, {0, 10}, 8},          // straight into the top wall
        {{0.6f, 0.6f}, {10, 10}, 8},      // diagonally into the corner
        {{0, -0.9f}, {10, 0.9f}, 8},      // grazing along the right wall
        {{-0.9f, 0.8f}, {5, 1.2f}, 8},    // grazing along the top wall
        {{0.5f, 0}, {10, 0}, 30},         // much faster than the hand moves
        {{0.84f, -0.5f}, {0.9f, 10}, 8},  // pressed against the wall, sliding up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "from (" << c.start.x << ", " << c.start.y << ") speed " << c.speed);
        Steer& hand = Hand(c.start, c.speed);
        DriveTo(hand, c.target, 60);
        // Back and forth across the wall, as a finger dragging past it would.
        for (int i = 0; i < 4; ++i) {
            DriveTo(hand, {0, 0}, 10);
            DriveTo(hand, c.target, 10);
        }
        hand.Owner().Destroy();
        Frame(0.0f);
    }
}

}  // namespace
