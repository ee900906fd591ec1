/*
 * Checks layer collision rules at two levels: the project's settings as a running physics system
 * applies them, and a matrix built from settings written out in the test. The second is a plain
 * TEST because BuildMatrix needs only the settings object, not an engine.
 */
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsSystem.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::PhysicsSettings;

using SettingsTest = testing_support::EngineTest;

TEST_F(SettingsTest, ProjectSettingsNameTheLayersAndTurnGravityOff) {
    auto& physics = engine.AddSystem<engine::PhysicsSystem>();
    EXPECT_EQ(physics.Gravity(), engine::Vector2(0, 0));
    const auto* settings = engine::Resources::Load<PhysicsSettings>(PhysicsSettings::kPath);
    ASSERT_NE(settings, nullptr);
    int wall = engine::Layers::NameToLayer("Wall");
    int hand = engine::Layers::NameToLayer("Hand");
    int pickable = engine::Layers::NameToLayer("Pickable");
    int rope = engine::Layers::NameToLayer("Rope");
    // A name that is not found gives a negative index, and the matrix answers false for those, so
    // the EXPECT_FALSE checks below would pass for the wrong reason.
    ASSERT_GE(wall, 0);
    ASSERT_GE(hand, 0);
    ASSERT_GE(pickable, 0);
    ASSERT_GE(rope, 0);
    // What the game relies on: walls stop the hand, the hand meets touchable things, and
    // the rope touches nothing at all.
    EXPECT_TRUE(physics.LayersCollide(hand, wall));
    EXPECT_TRUE(physics.LayersCollide(pickable, hand));
    EXPECT_FALSE(physics.LayersCollide(wall, pickable));
    for (int layer = 0; layer < engine::kLayerCount; ++layer)
        EXPECT_FALSE(physics.LayersCollide(rope, layer)) << layer;
}

TEST(CollisionMatrixTest, BuiltFromSettingsSymmetricAndSkippingUnknownNames) {
    PhysicsSettings s;
    s.layers = {"Default", "A", "B", "C"};
    EXPECT_TRUE(s.BuildMatrix().Collides(2, 3)) << "no collision list: everything collides";
    // Once there is a list, only listed pairs collide. A layer's index is its place in the names,
    // so this leaves A with B (1, 2) and C with itself (3, 3); both entries that use "Nope" are
    // skipped.
    s.collisions = {{"A", {"B", "Nope"}}, {"Nope", {"A"}}, {"C", {"C"}}};
    engine::CollisionMatrix m = s.BuildMatrix();
    struct Case {
        int a, b;
        bool collide;
    };
    // The last two cases use indexes outside the layer range, which must answer false.
    const Case cases[] = {{1, 2, true},  {2, 1, true},  {3, 3, true},   {1, 1, false},
                          {0, 1, false}, {2, 3, false}, {1, 40, false}, {-1, 1, false}};
    for (const Case& c : cases) EXPECT_EQ(m.Collides(c.a, c.b), c.collide) << c.a << "," << c.b;
    // A row has one bit for each layer it collides with; for A that is B's bit 2 alone, giving 4.
    EXPECT_EQ(m.Row(1), 1u << 2);
    m.Set(1, 2, false);
    EXPECT_FALSE(m.Collides(2, 1));
}

}  // namespace
