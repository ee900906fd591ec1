#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

// Walls that stay put are not looked at between steps; whatever later changes one of them
// must still reach the world.

namespace {

using engine::Collider2D;
using engine::Physics2D;
using engine::SceneObject;
using engine::Vector2;
using physics_test::PhysicsTest;

constexpr int kWall = 1;
constexpr int kOther = 2;
constexpr int kSettleSteps = 10;  // one sync per step; walls settle well within this

class SettleTest : public PhysicsTest {
protected:
    // A unit wall at the origin, inside a maze object, and a few others far off.
    SettleTest() {
        maze.GetTransform().SetPosition({0, 0, 0});
        wall.Owner().SetParent(&maze, false);
        wall.Owner().SetLayer(kWall);
        for (int i = 0; i < 4; ++i)
            Wall({-10.0f - 2.0f * static_cast<float>(i), -10}, {1, 1}).Owner().SetLayer(kWall);
    }

    bool WallAt(Vector2 p) {
        std::array<Collider2D*, 4> hits{};
        int n = Physics2D::OverlapPoint(p, hits, int32_t(1) << kWall);
        return n == 1 && hits[0] == &wall;
    }

    SceneObject& maze = SceneObject::Create("maze");
    engine::BoxCollider2D& wall = Wall({0, 0}, {1, 1});
};

TEST_F(SettleTest, WallsSettleAndAWokenWallThatDidNotChangeSettlesAtOnce) {
    Steps(kSettleSteps);
    EXPECT_EQ(physics.AwakeColliderCount(), 0u);
    // Moving one wall has every wall looked at once; only the moved one stays awake.
    const uint32_t before = physics.FullSyncCount();
    wall.GetTransform().SetPosition({5, 0, 0});
    Steps(1);
    EXPECT_EQ(physics.FullSyncCount(), before + 1);
    EXPECT_EQ(physics.AwakeColliderCount(), 1u);
    Steps(kSettleSteps);
    EXPECT_EQ(physics.AwakeColliderCount(), 0u);
    EXPECT_EQ(physics.FullSyncCount(), before + 1);
    EXPECT_TRUE(WallAt({5, 0}));
}

struct Change {
    const char* name;
    std::function<void(SettleTest&, SceneObject& maze, engine::BoxCollider2D& wall)> apply;
    bool atOrigin;  // wall found at (0, 0) afterwards
    bool atFive;    // wall found at (5, 0) afterwards
};

class SettledWallChange : public SettleTest, public testing::WithParamInterface<Change> {};

TEST_P(SettledWallChange, IsSeenByTheNextQuery) {
    Steps(kSettleSteps);
    ASSERT_TRUE(WallAt({0, 0}));
    ASSERT_FALSE(WallAt({5, 0}));
    GetParam().apply(*this, maze, wall);
    EXPECT_EQ(WallAt({0, 0}), GetParam().atOrigin);
    EXPECT_EQ(WallAt({5, 0}), GetParam().atFive);
    // And still so after it settles again.
    Steps(kSettleSteps);
    EXPECT_EQ(WallAt({0, 0}), GetParam().atOrigin);
    EXPECT_EQ(WallAt({5, 0}), GetParam().atFive);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SettledWallChange,
    testing::Values(Change{"Moved",
                           [](SettleTest&, SceneObject&, engine::BoxCollider2D& w) {
                               w.GetTransform().SetPosition({5, 0, 0});
                           },
                           false, true},
                    Change{"ParentMoved",
                           [](SettleTest&, SceneObject& m, engine::BoxCollider2D&) {
                               m.GetTransform().SetPosition({5, 0, 0});
                           },
                           false, true},
                    Change{"Reparented",
                           [](SettleTest&, SceneObject&, engine::BoxCollider2D& w) {
                               SceneObject& other = SceneObject::Create("other");
                               other.GetTransform().SetPosition({5, 0, 0});
                               w.Owner().SetParent(&other, false);
                           },
                           false, true},
                    Change{"Resized",
                           [](SettleTest&, SceneObject&, engine::BoxCollider2D& w) {
                               w.SetSize({12, 1});
                           },
                           true, true},
                    Change{"LayerChanged",
                           [](SettleTest&, SceneObject&, engine::BoxCollider2D& w) {
                               w.Owner().SetLayer(kOther);
                           },
                           false, false},
                    Change{"OffsetChanged",
                           [](SettleTest&, SceneObject&, engine::BoxCollider2D& w) {
                               w.SetOffset({5, 0});
                           },
                           false, true}),
    [](const testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

TEST_F(SettleTest, ABodyRunsIntoASettledWallWhereItWasMovedTo) {
    Steps(kSettleSteps);
    maze.GetTransform().SetPosition({3, 0, 0});
    engine::Rigidbody2D& ball = Ball({0, 0}, 0.2f);
    ball.SetVelocity({5, 0});
    Steps(50);  // without the wall it would be 5 units on
    EXPECT_NEAR(ball.GetTransform().Position().x, 3 - 0.5f - 0.2f, 0.05f);
}

TEST_F(SettleTest, AColliderMovedEveryFrameLeavesTheWallsSettled) {
    SceneObject& coin = SceneObject::Create("coin");
    coin.SetLayer(kWall);
    coin.AddComponent<engine::CircleCollider2D>().SetRadius(0.1f);
    Steps(kSettleSteps);
    const uint32_t before = physics.FullSyncCount();
    std::array<Collider2D*, 4> hits{};
    // A step and a query each frame, as the hand's probe does.
    for (int frame = 0; frame < 3 * kSettleSteps; ++frame) {
        const Vector2 at{0, 2 + 0.1f * static_cast<float>(frame)};
        coin.GetTransform().SetPosition(at);
        Steps(1);
        ASSERT_EQ(Physics2D::OverlapPoint(at, hits, int32_t(1) << kWall), 1) << frame;
        EXPECT_EQ(hits[0], coin.GetComponent<engine::CircleCollider2D>());
    }
    // Its first move found it settled; after that it stays awake and wakes nobody.
    EXPECT_EQ(physics.FullSyncCount(), before + 1);
    EXPECT_EQ(physics.AwakeColliderCount(), 1u);
}

}  // namespace
