// Physics components as content authors write them: a template with a named layer, a body
// and colliders, copied into the scene, behaves like one built in code; copies of a live
// object get their own bodies.

#include <gtest/gtest.h>

#include <array>

#include "engine/core/Instantiate.h"
#include "engine/core/Layers.h"
#include "engine/core/Template.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::SceneObject;
using engine::Vector2;

class ContentTest : public physics_test::PhysicsTest {
protected:
    ContentTest() {
        engine::RegisterPhysicsTypes();
        engine::Layers::SetName(3, "Pickable");
    }
    std::unique_ptr<engine::Template> Read(const char* text) {
        std::string error;
        auto t = engine::Template::FromJson(engine::Json::parse(text), "test.json", error);
        EXPECT_TRUE(t) << error;
        return t;
    }
};

TEST_F(ContentTest, TemplateFieldsReachTheWorld) {
    auto hand = Read(R"({ "name": "hand", "layer": "Pickable",
        "components": [
          { "type": "Rigidbody2D", "bodyType": 1, "freezeRotation": true, "velocity": [1, 0] },
          { "type": "CircleCollider2D", "radius": 0.25, "offset": [0.5, 0] } ],
        "children": [
          { "name": "rope", "components": [
            { "type": "EdgeCollider2D", "points": [[0, 0], [0, 1], [0, 1.001], [1, 1]] } ] },
          { "name": "sensor", "components": [
            { "type": "BoxCollider2D", "size": [2, 0.5], "isTrigger": true } ] } ] })");
    ASSERT_TRUE(hand);
    SceneObject* copy = engine::Instantiate(*hand, {2, 0, 0}, engine::Quaternion::Identity());
    ASSERT_NE(copy, nullptr);
    auto* rb = copy->GetComponent<Rigidbody2D>();
    EXPECT_EQ(rb->BodyType(), RigidbodyType2D::Kinematic);
    EXPECT_TRUE(rb->FreezeRotation());
    EXPECT_EQ(physics.BodyCount(), 1u);
    EXPECT_EQ(physics.ColliderCount(), 3u);
    auto* edge = copy->Find("rope")->GetComponent<engine::EdgeCollider2D>();
    EXPECT_EQ(edge->PointCount(), 4u);
    EXPECT_EQ(edge->EdgeCount(), 2u);
    EXPECT_TRUE(copy->Find("sensor")->GetComponent<engine::BoxCollider2D>()->IsTrigger());

    Steps(50);  // one second at 1 unit/s
    std::array<engine::Collider2D*, 4> hits{};
    int n = engine::Physics2D::OverlapCircle({3.5f, 0}, 0.2f, hits,
                                             engine::Layers::GetMask({"Pickable"}));
    ASSERT_EQ(n, 1);
    EXPECT_EQ(hits[0], copy->GetComponent<engine::CircleCollider2D>());

    // A copy of the live object is a second body with its own colliders and the
    // original's current motion.
    rb->SetVelocity({0, 1});
    SceneObject* twin = engine::Instantiate(*copy);
    EXPECT_EQ(physics.BodyCount(), 2u);
    EXPECT_EQ(physics.ColliderCount(), 6u);
    EXPECT_EQ(twin->GetComponent<Rigidbody2D>()->Velocity(), Vector2(0, 1));
    twin->GetComponent<Rigidbody2D>()->SetVelocity({-1, 0});
    Steps(50);
    EXPECT_NEAR(twin->GetTransform().Position().x, 2, 1e-3f);
    EXPECT_NEAR(copy->GetTransform().Position().y, 1, 1e-3f);
}

}  // namespace
