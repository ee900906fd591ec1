/*
 * Checks what the Physics2D overlap queries find, how the layer mask and the caller's buffer limit
 * the result, and that changes to a collider show in the next query without waiting for a step.
 * Colliders on layers that can collide have proxies in the broadphase; those on kRope have none
 * and are looked up through a separate query index. Some tests use one kind, and
 * QueriesSeeMovesAndResizesAtOnce runs the same checks on both.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::Collider2D;
using engine::Physics2D;
using engine::SceneObject;
using engine::Vector2;
using physics_test::PhysicsTest;

constexpr int kPickable = 3;
constexpr int kWall = 4;
constexpr int kRope = 5;  // collides with nothing: no proxies

class QueryTest : public PhysicsTest {
protected:
    QueryTest() {
        // The loop includes kRope itself, so two rope colliders do not meet either. It runs before
        // a test creates its colliders, so those on kRope start out without proxies.
        for (int layer = 0; layer < engine::kLayerCount; ++layer)
            physics.SetLayerCollision(kRope, layer, false);
    }
    // Makes a circle with no Rigidbody2D of its own, so it stays where its transform puts it. It
    // is a trigger unless the caller asks for a solid one.
    Collider2D& Circle(Vector2 at, float r, int layer, bool trigger = true) {
        SceneObject& o = SceneObject::Create("circle");
        o.SetLayer(layer);
        o.GetTransform().SetPosition(at);
        auto& c = o.AddComponent<engine::CircleCollider2D>();
        c.SetRadius(r);
        c.SetTrigger(trigger);
        return c;
    }
    // Layer n is bit n, so layer 3 gives 8; masks for several layers are joined with |.
    static int32_t Mask(int layer) { return int32_t(1) << layer; }
};

TEST_F(QueryTest, OverlapCircleKeepsToTheMaskAndTheBuffer) {
    // These five centres run from x = 0 to 0.4, all within 0.2 of the query centre at (0.2, 0).
    // The wall circle and the one on layer 0 also overlap the query, so only the mask can keep
    // them out.
    for (int i = 0; i < 5; ++i) Circle({0.1f * static_cast<float>(i), 0}, 0.1f, kPickable);
    Collider2D& far = Circle({3, 0}, 0.1f, kPickable);
    Circle({0, 0.1f}, 0.1f, kWall, false);
    Circle({0.2f, 0}, 0.1f, 0);

    // The far circle is 2.8 from the query centre, beyond the combined radii of 0.45 + 0.1, so its
    // pointer can mark entries the query did not write.
    Collider2D* sentinel = &far;
    std::array<Collider2D*, 16> all;
    all.fill(sentinel);
    int n = Physics2D::OverlapCircle({0.2f, 0}, 0.45f, all, Mask(kPickable));
    EXPECT_EQ(n, 5);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(all[static_cast<size_t>(i)]->Owner().Layer(), kPickable);
        EXPECT_NE(all[static_cast<size_t>(i)], &far);
        for (int j = 0; j < i; ++j)
            EXPECT_NE(all[static_cast<size_t>(i)], all[static_cast<size_t>(j)]);
    }
    EXPECT_EQ(all[5], sentinel);  // entries past the count are left alone

    std::array<Collider2D*, 3> small;
    small.fill(sentinel);
    // Five colliders match but the buffer holds three: the result is the number written, not the
    // number that matched.
    EXPECT_EQ(Physics2D::OverlapCircle({0.2f, 0}, 0.45f, small, Mask(kPickable)), 3);
    for (Collider2D* c : small) EXPECT_NE(c, sentinel);

    // Five pickable circles and the wall circle make 6. Leaving the mask out adds the circle on
    // layer 0 for 7, while a mask of 0 matches no layer.
    EXPECT_EQ(Physics2D::OverlapCircle({0.2f, 0}, 0.45f, all, Mask(kPickable) | Mask(kWall)), 6);
    EXPECT_EQ(Physics2D::OverlapCircle({0.2f, 0}, 0.45f, all), 7);
    EXPECT_EQ(Physics2D::OverlapCircle({0.2f, 0}, 0.45f, all, 0), 0);
    EXPECT_EQ(Physics2D::OverlapCircle({0.2f, 0}, 0.45f, std::span<Collider2D*>()), 0);
}

TEST_F(QueryTest, FindsCollidersWithoutProxiesAndEachColliderOnce) {
    SceneObject& rope = SceneObject::Create("rope");
    rope.SetLayer(kRope);
    auto& edge = rope.AddComponent<engine::EdgeCollider2D>();
    const Vector2 zigzag[] = {{-1, 0}, {0, 0.2f}, {1, 0}, {2, 0.2f}};
    edge.SetPoints(zigzag);
    Circle({5, 5}, 0.5f, kRope);
    Frame();
    EXPECT_EQ(physics.FixtureCount(), 0u) << "a layer that touches nothing needs no proxies";
    EXPECT_EQ(edge.EdgeCount(), 3u);

    std::array<Collider2D*, 4> hits{};
    // The circle crosses all three segments; the collider is listed once.
    EXPECT_EQ(Physics2D::OverlapCircle({0.5f, 0.1f}, 2.0f, hits, Mask(kRope)), 1);
    EXPECT_EQ(hits[0], &edge);
    // The probe is 0.4 above the centre of a circle of radius 0.5, far from the edge, so the first
    // entry must now be the circle.
    EXPECT_EQ(Physics2D::OverlapCircle({5, 5.4f}, 0.01f, hits, Mask(kRope)), 1);
    EXPECT_EQ(hits[0]->Owner().Name(), "circle");
    EXPECT_EQ(Physics2D::OverlapCircle({0.5f, 0.1f}, 2.0f, hits, Mask(kPickable)), 0);

    // Given a layer that collides, the same colliders get proxies and are still found.
    rope.SetLayer(kWall);
    EXPECT_EQ(Physics2D::OverlapCircle({0.5f, 0.1f}, 2.0f, hits, Mask(kWall)), 1);
    // Each of the three segments has a fixture by now, with no frame run since the layer changed.
    // The circle is still on kRope and adds none.
    EXPECT_EQ(physics.FixtureCount(), 3u);
}

TEST_F(QueryTest, ColliderWithoutProxiesIsQueriedWithItsLatestPoints) {
    SceneObject& rope = SceneObject::Create("rope");
    rope.SetLayer(kRope);
    auto& edge = rope.AddComponent<engine::EdgeCollider2D>();
    std::array<Collider2D*, 2> hits{};
    // Points replaced over several frames: only the latest line counts.
    for (float y : {0.0f, 1.0f, 2.0f}) {
        const Vector2 line[] = {{-1, y}, {1, y}};
        edge.SetPoints(line);
        Frame();
    }
    // The line stood at y = 1 in the second round, so a leftover from that round would be found
    // here.
    EXPECT_EQ(Physics2D::OverlapCircle({0, 1}, 0.1f, hits, Mask(kRope)), 0);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 2}, 0.1f, hits, Mask(kRope)), 1);
    // Replaced after the last query, before any step: the next query sees the change.
    const Vector2 moved[] = {{-1, 5}, {1, 5}};
    edge.SetPoints(moved);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 2}, 0.1f, hits, Mask(kRope)), 0);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 5}, 0.1f, hits, Mask(kRope)), 1);
    EXPECT_EQ(edge.EdgeCount(), 1u);
    // The collider's own point test also builds what changed since the last query.
    const Vector2 again[] = {{-1, 7}, {1, 7}};
    edge.SetPoints(again);
    EXPECT_TRUE(edge.OverlapPoint({0, 7}));
    EXPECT_FALSE(edge.OverlapPoint({0, 5}));
}

TEST_F(QueryTest, QueriesSeeMovesAndResizesAtOnce) {
    // With proxies in Box2D's broadphase, and without them, through the query index.
    for (int layer : {kPickable, kRope}) {
        SCOPED_TRACE(layer);
        Collider2D& c = Circle({0, 0}, 0.5f, layer);
        std::array<Collider2D*, 2> hits{};
        EXPECT_EQ(Physics2D::OverlapPoint({0.4f, 0}, hits), 1);
        // No frame runs from here until the loop below, so each query has to take in the change
        // made just before it.
        c.Owner().GetTransform().SetPosition({10, 0, 0});
        EXPECT_EQ(Physics2D::OverlapPoint({0.4f, 0}, hits), 0);
        EXPECT_EQ(Physics2D::OverlapPoint(Vector2{10.4f, 0}), &c);
        // The point at x = 10.4 is 0.4 from the centre: inside the old radius of 0.5, outside the
        // new 0.2.
        static_cast<engine::CircleCollider2D&>(c).SetRadius(0.2f);
        EXPECT_EQ(Physics2D::OverlapPoint(Vector2{10.4f, 0}), nullptr);
        c.Owner().GetTransform().SetLocalScale({3, 3, 1});  // radius 0.6 in the world
        EXPECT_EQ(Physics2D::OverlapPoint(Vector2{10.55f, 0}), &c);
        // Settled, then moved far: the index follows a watched transform too.
        for (int i = 0; i < 12; ++i) Frame();
        c.Owner().GetTransform().SetPosition({-40, 25, 0});
        EXPECT_EQ(Physics2D::OverlapPoint(Vector2{10.55f, 0}), nullptr);
        // The point is 0.5 above the new centre, within the scaled radius of 0.6, so the scale has
        // to survive the move.
        EXPECT_EQ(Physics2D::OverlapPoint(Vector2{-40, 25.5f}), &c);
        c.SetEnabled(false);
        EXPECT_EQ(Physics2D::OverlapPoint(Vector2{-40, 25.5f}), nullptr);
        c.Owner().Destroy();
        Frame();
    }
}

TEST_F(QueryTest, ColliderWithoutProxiesOnAMovingBodyIsFoundWhereTheBodyIs) {
    SceneObject& o = SceneObject::Create("carried");
    o.SetLayer(kRope);
    auto& body = o.AddComponent<engine::Rigidbody2D>();
    body.SetVelocity({5, 0});
    auto& c = o.AddComponent<engine::CircleCollider2D>();
    c.SetRadius(0.3f);
    // The body's only collider has no fixture, yet the body still moves, and the query has to find
    // the collider at the body's current place.
    Frames(60);  // one second at 5 units/s
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2{0, 0}, Mask(kRope)), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2{5, 0}, Mask(kRope)), &c);
    EXPECT_EQ(physics.FixtureCount(), 0u);
}

TEST_F(QueryTest, BoxesTurnAndScaleWithTheirObject) {
    auto& box = Wall({0, 0}, {2, 0.2f});
    SceneObject& o = box.Owner();
    // The box reaches 1 to each side and 0.1 up and down, so only the point on the x axis is
    // inside. A quarter turn about z swaps the two answers.
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2{0.9f, 0}), &box);
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2{0, 0.9f}), nullptr);
    o.GetTransform().SetEulerAngles({0, 0, 90});
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2{0.9f, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2{0, 0.9f}), &box);
    // A parent's scale and an offset both reach the shape.
    SceneObject& parent = SceneObject::Create("parent");
    parent.GetTransform().SetLocalScale({2, 2, 1});
    // Passing false keeps the local values instead of the world ones, so the parent's scale takes
    // effect on the box.
    o.SetParent(&parent, false);
    o.GetTransform().SetLocalEulerAngles({0, 0, 0});
    // The parent's scale of 2 turns the width of 2 into 4 and the offset of 1 into 2, so the box
    // spans x = 0 to 4. The points at 3.9 and -0.1 lie just inside and just outside.
    box.SetOffset({1, 0});
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2{3.9f, 0}), &box);
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2{-0.1f, 0}), nullptr);
    // A box seen edge-on collapses to nothing instead of a broken polygon.
    o.GetTransform().SetLocalEulerAngles({90, 0, 0});
    // (2, 0) is the centre of the scaled box, so whatever shape was left would be hit here.
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2{2, 0}), nullptr);
}

TEST_F(QueryTest, WithoutAPhysicsSystemNothingIsFound) {
    engine::Engine bare;  // a second engine becomes current, with no physics world
    SceneObject& o = SceneObject::Create("c");
    // The circle sits at the origin, right where both queries look, so an empty result is not down
    // to a missed position.
    o.AddComponent<engine::CircleCollider2D>();
    std::array<Collider2D*, 2> hits{};
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 1, hits), 0);
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2{0, 0}), nullptr);
}

}  // namespace
