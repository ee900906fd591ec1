/*
 * Checks how a 2D body and its scene object drive each other: velocity moves the object, a moved
 * transform or parent moves the body, and colliders on child objects come along. Further tests
 * cover layer collision, replacing an edge's points, and mass. They build balls and walls with the
 * fixture, run fixed steps, and read the outcome from the body, the transform or a point query.
 * There is no gravity, so motion comes from the velocities, impulses and transform changes made
 * here.
 */
#include <gtest/gtest.h>

#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using physics_test::PhysicsTest;

using BodyTest = PhysicsTest;

TEST_F(BodyTest, EachTypeMovesAsItShould) {
    struct Case {
        RigidbodyType2D type;
        Vector2 expectedAfterOneSecond;
    };
    // 50 steps of 0.02 s make one second, so a velocity of (2, -1) ends at (2, -1). The static
    // body is given the same velocity and must ignore it.
    const Case cases[] = {
        {RigidbodyType2D::Dynamic, {2, -1}},
        {RigidbodyType2D::Kinematic, {2, -1}},
        {RigidbodyType2D::Static, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Rigidbody2D& rb = Ball({0, 0}, 0.1f);
        rb.SetBodyType(c.type);
        rb.SetVelocity({2, -1});
        // A depth of 7 shows that writing the simulated position back to the transform touches x
        // and y only.
        rb.Owner().GetTransform().SetLocalPosition({0, 0, 7});
        Steps(50);
        Vector3 p = rb.Owner().GetTransform().Position();
        EXPECT_NEAR(p.x, c.expectedAfterOneSecond.x, 1e-3f);
        EXPECT_NEAR(p.y, c.expectedAfterOneSecond.y, 1e-3f);
        EXPECT_EQ(p.z, 7) << "depth is the object's own";
        EXPECT_EQ(physics.Gravity(), Vector2(0, 0));
        rb.Owner().Destroy();
        // A frame of zero length lets the destruction take effect before the next case puts its
        // ball in the same place.
        Frame(0);
    }
}

TEST_F(BodyTest, MovedTransformTeleportsTheBody) {
    Rigidbody2D& rb = Ball({0, 0}, 0.1f);
    rb.SetBodyType(RigidbodyType2D::Kinematic);
    Steps(1);
    rb.Owner().GetTransform().SetPosition({4, 5, 0});
    // No step has run since the move, so reading the position must itself pick up the changed
    // transform.
    EXPECT_EQ(rb.Position(), Vector2(4, 5));
    Steps(1);
    EXPECT_EQ(rb.Owner().GetTransform().Position(), Vector3(4, 5, 0));
    // A body under a moving parent follows the parent.
    SceneObject& parent = SceneObject::Create("parent");
    rb.Owner().SetParent(&parent);
    // The parent starts at the origin, so the ball keeps (4, 5) as its local position; moving the
    // parent by 1 in x puts it at (5, 5).
    parent.GetTransform().SetPosition({1, 0, 0});
    Steps(1);
    EXPECT_EQ(rb.Position(), Vector2(5, 5));
}

TEST_F(BodyTest, DynamicBodyTurnsItsObjectAboutZOnly) {
    Rigidbody2D& rb = Ball({0, 0}, 0.5f);
    SceneObject& o = rb.Owner();
    o.GetTransform().SetEulerAngles({0, 90, 0});  // a model turned out of the plane
    // Drag would slow the turn; without it, 90 degrees per second for one second gives 90 degrees.
    rb.SetAngularDrag(0);
    rb.SetAngularVelocity(90);
    Steps(50);
    EXPECT_NEAR(rb.Rotation(), 90, 0.5f);
    Vector3 e = o.GetTransform().EulerAngles();
    EXPECT_NEAR(e.y, 90, 0.5f);
    // Frozen rotation keeps the object's rotation exactly.
    rb.SetFreezeRotation(true);
    engine::Quaternion before = o.GetTransform().Rotation();
    rb.SetAngularVelocity(90);
    Steps(10);
    EXPECT_EQ(o.GetTransform().Rotation(), before);
}

TEST_F(BodyTest, CollidersOfChildrenMoveWithTheBody) {
    Rigidbody2D& rb = Ball({0, 0}, 0.1f);
    rb.SetBodyType(RigidbodyType2D::Kinematic);
    SceneObject& child = SceneObject::Create("sensor", &rb.Owner());
    child.GetTransform().SetLocalPosition({1, 0, 0});
    auto& sensor = child.AddComponent<engine::CircleCollider2D>();
    sensor.SetRadius(0.2f);
    sensor.SetTrigger(true);
    EXPECT_EQ(sensor.AttachedRigidbody(), &rb);
    rb.SetVelocity({0, 1});
    Steps(50);
    // One second at 1 unit/s lifts the sensor from (1, 0) to (1, 1), and its radius of 0.2 no
    // longer reaches the old spot.
    EXPECT_EQ(engine::Physics2D::OverlapPoint(Vector2{1, 1}), &sensor);
    EXPECT_EQ(engine::Physics2D::OverlapPoint(Vector2{1, 0}), nullptr);
    // Without the body the child's collider falls back to the world's static body.
    rb.SetEnabled(false);
    EXPECT_EQ(sensor.AttachedRigidbody(), nullptr);
    EXPECT_EQ(engine::Physics2D::OverlapPoint(Vector2{1, 1}), &sensor);
}

TEST_F(BodyTest, LayerMatrixDecidesWhoMeetsWhom) {
    struct Case {
        bool collide;
        float expectedLeftOf;  // the moving ball stays left of this x when stopped
    };
    // The wall's left face is at x = -0.05 and the ball's radius is 0.1, so a stopped ball has its
    // centre near -0.15. With the pair switched off, 40 steps (0.8 s) at 5 units/s carry it from
    // -1 to 3, past the 2 checked below.
    for (const Case& c : {Case{true, -0.15f}, Case{false, 100}}) {
        SCOPED_TRACE(c.collide);
        physics.SetLayerCollision(1, 2, c.collide);
        auto& wall = Wall({0, 0}, {0.1f, 4});
        wall.Owner().SetLayer(2);
        Rigidbody2D& rb = Ball({-1, 0}, 0.1f);
        rb.Owner().SetLayer(1);
        rb.SetVelocity({5, 0});
        Steps(40);
        if (c.collide)
            EXPECT_LT(rb.Position().x, c.expectedLeftOf);
        else
            EXPECT_GT(rb.Position().x, 2.0f);
        // The pair was set as (1, 2) and is asked as (2, 1): the order of the layers must not
        // matter.
        EXPECT_EQ(physics.LayersCollide(2, 1), c.collide);
        wall.Owner().Destroy();
        rb.Owner().Destroy();
        Frame(0);
    }
}

TEST_F(BodyTest, EdgePointsCanBeReplacedAndEmptied) {
    SceneObject& o = SceneObject::Create("edge");
    auto& edge = o.AddComponent<engine::EdgeCollider2D>();
    // Distance is measured from the last kept point, not from the neighbour in the list: (0,
    // -1.994) is 0.006 from (0, -2) and stays, although it is only 0.0025 from the dropped point
    // before it. Three kept points make two edges.
    const Vector2 crowded[] = {{0, -2},      {0, -1.999f}, {0, -1.9965f},
                               {0, -1.994f}, {0, 2},       {0, 2.004f}};
    edge.SetPoints(crowded);
    // Points closer than 0.005 to the last kept point are dropped: (0, -2) -> (0, -1.994)
    // -> (0, 2); (0, -1.999), (0, -1.9965) and (0, 2.004) go.
    EXPECT_EQ(edge.EdgeCount(), 2u);
    Rigidbody2D& rb = Ball({-1, 0}, 0.1f);
    rb.SetVelocity({5, 0});
    Steps(30);
    EXPECT_LT(rb.Position().x, 0);  // the edge stops the ball

    edge.SetPoints({});
    EXPECT_EQ(edge.EdgeCount(), 0u);
    // One point has nothing to join to, so it gives no edge, just like the empty list.
    const Vector2 single[] = {{0, 0}};
    edge.SetPoints(single);
    EXPECT_EQ(edge.EdgeCount(), 0u);
    // The edge took the ball's speed, so it is set again; 30 steps at 5 units/s cover 3 units,
    // enough to pass x = 0.5.
    rb.SetVelocity({5, 0});
    Steps(30);
    EXPECT_GT(rb.Position().x, 0.5f);  // nothing left to stop it
    // The offset moves every point.
    const Vector2 line[] = {{0, -1}, {0, 1}};
    edge.SetPoints(line);
    edge.SetOffset({5, 0});
    EXPECT_EQ(engine::Physics2D::OverlapPoint(Vector2{5, 0.5f}), &edge);
    EXPECT_EQ(engine::Physics2D::OverlapPoint(Vector2{0, 0.5f}), nullptr);
}

TEST_F(BodyTest, MassIsTheBodysWhateverItsShapes) {
    Rigidbody2D& light = Ball({0, 0}, 0.1f, "light");
    Rigidbody2D& heavy = Ball({0, 3}, 1.0f, "heavy");
    light.SetMass(2);
    heavy.SetMass(2);
    // The radii differ tenfold, so a mass taken from the shape's area would differ a hundredfold.
    // With the mass set to 2 on both, an impulse of 4 gives each a speed of 4 / 2 = 2.
    light.AddImpulse({4, 0});
    heavy.AddImpulse({4, 0});
    EXPECT_NEAR(light.Velocity().x, 2, 1e-4f);
    EXPECT_NEAR(heavy.Velocity().x, 2, 1e-4f);
    // Without a world the velocity is kept and handed to the body when it comes.
    light.SetEnabled(false);
    light.SetVelocity({0, 3});
    EXPECT_EQ(light.Velocity(), Vector2(0, 3));
    light.SetEnabled(true);
    Steps(1);
    EXPECT_NEAR(light.Velocity().y, 3, 1e-4f);
}

}  // namespace
