#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::SceneObject;
using engine::Vector2;
using physics_test::PhysicsTest;
using physics_test::TriggerLog;
using Log = std::vector<std::string>;

class TriggerTest : public PhysicsTest {
protected:
    // A trigger zone 1 x 1 at the origin, with no body of its own.
    engine::BoxCollider2D& Zone(std::string name = "zone") {
        auto& box = Wall({0, 0}, {1, 1}, std::move(name));
        box.SetTrigger(true);
        Listen(box.Owner());
        return box;
    }
    void Listen(SceneObject& o) { o.AddComponent<TriggerLog>().log = shared; }
    // A body that crosses the zone from left to right at 5 units per second.
    Rigidbody2D& Crosser() {
        Rigidbody2D& rb = Ball({-1, 0}, 0.1f);
        rb.SetVelocity({5, 0});
        Listen(rb.Owner());
        return rb;
    }

    std::shared_ptr<Log> shared = std::make_shared<Log>();
    Log& log = *shared;
};

TEST_F(TriggerTest, EnterThenStayEveryStepThenExitToBothObjects) {
    Zone();
    Crosser();
    // 0.02 s steps at 5 units/s: 0.1 per step. The ball (radius 0.1) first touches the
    // zone (x from -0.5) after step 4 (x = -0.6 + ...), and leaves after x passes 0.6.
    Steps(30);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], "zone enter ball");
    EXPECT_EQ(log[1], "ball enter zone");
    size_t stays = 0;
    size_t i = 2;
    for (; i + 1 < log.size() && log[i] == "zone stay ball"; i += 2) {
        EXPECT_EQ(log[i + 1], "ball stay zone");
        ++stays;
    }
    ASSERT_EQ(log.size(), i + 2) << "nothing may follow the exit";
    EXPECT_EQ(log[i], "zone exit ball");
    EXPECT_EQ(log[i + 1], "ball exit zone");
    // Touching spans x from -0.6 to 0.6: about 12 steps, one of them the entry.
    EXPECT_GE(stays, 9u);
    EXPECT_LE(stays, 12u);
}

TEST_F(TriggerTest, StaysWhileResting) {
    Zone();
    Rigidbody2D& rb = Ball({0, 0}, 0.1f);
    Listen(rb.Owner());
    Steps(5);
    EXPECT_EQ(log.front(), "zone enter ball");
    EXPECT_EQ(log.size(), 10u);  // one enter and four stays, each heard by both
    EXPECT_EQ(log.back(), "ball stay zone");
}

TEST_F(TriggerTest, LeavingTheWorldEndsThePairWithAnExit) {
    // The zone's collider leaves before its other components are switched off, so they
    // hear the exit too.
    struct Case {
        const char* name;
        void (*leave)(SceneObject& zone);
    };
    const Case cases[] = {
        {"collider disabled",
         [](SceneObject& z) { z.GetComponent<engine::BoxCollider2D>()->SetEnabled(false); }},
        {"object deactivated", [](SceneObject& z) { z.SetActive(false); }},
        {"object destroyed", [](SceneObject& z) { z.Destroy(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        SceneObject& zone = Zone().Owner();
        engine::Ref<SceneObject> zoneRef(&zone);
        Rigidbody2D& rb = Ball({0, 0}, 0.1f);
        Listen(rb.Owner());
        Steps(2);
        log.clear();
        c.leave(zone);
        Frame(0);  // no physics step; a destroyed object goes at the end of the frame
        EXPECT_EQ(log, (Log{"zone exit ball", "ball exit zone"}));
        Steps(2);
        EXPECT_EQ(log.size(), 2u);
        EXPECT_EQ(physics.TriggerPairCount(), 0u);
        if (zoneRef) zoneRef->Destroy();
        rb.Owner().Destroy();
        Frame(0);
    }
}

// Switches its body's type from inside trigger notifications.
class SwitchOnEnter : public engine::Component {
    ENGINE_TYPE(SwitchOnEnter)
public:
    RigidbodyType2D to = RigidbodyType2D::Kinematic;
    void OnTriggerEnter2D(engine::Collider2D&) override {
        auto* rb = Owner().GetComponent<Rigidbody2D>();
        rb->SetBodyType(to);
        rb->SetVelocity({0, 0});
    }
};

TEST_F(TriggerTest, BodyTypeSwitchDuringAContact) {
    Zone();
    Rigidbody2D& rb = Crosser();
    rb.Owner().AddComponent<SwitchOnEnter>();
    Steps(6);
    // Kinematic bodies do not meet bodiless colliders: the contact ends at the next step.
    EXPECT_EQ(rb.BodyType(), RigidbodyType2D::Kinematic);
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[0], "zone enter ball");
    EXPECT_EQ(log[2], "zone exit ball");
    EXPECT_EQ(log.size(), 4u);
    Vector2 stopped = rb.Position();
    Steps(3);
    EXPECT_EQ(rb.Position(), stopped);

    // Back to dynamic while overlapping: the contact comes back, and the body moves again.
    log.clear();
    rb.Owner().GetComponent<SwitchOnEnter>()->to = RigidbodyType2D::Dynamic;
    rb.SetBodyType(RigidbodyType2D::Dynamic);
    rb.SetVelocity({5, 0});
    Steps(2);  // Box2D finds the pair again after one step and sees it touch at the next
    EXPECT_EQ(log, (Log{"zone enter ball", "ball enter zone"}));
    EXPECT_EQ(rb.BodyType(), RigidbodyType2D::Dynamic);
    Steps(1);
    EXPECT_GT(rb.Position().x, stopped.x);
}

// Ends the contact from inside its own notification.
class DisableOtherOnEnter : public engine::Component {
    ENGINE_TYPE(DisableOtherOnEnter)
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override {
        other.SetEnabled(false);
        Owner().Destroy();
    }
};

TEST_F(TriggerTest, ReactionThatEndsThePairMidDeliveryIsSafe) {
    SceneObject& zone = Zone().Owner();
    zone.AddComponent<DisableOtherOnEnter>();
    Rigidbody2D& rb = Ball({0, 0}, 0.1f);
    Listen(rb.Owner());
    Steps(1);
    // The zone (older) hears the entry first and switches the ball's collider off: both
    // hear the exit at once, and the ball is not told of an entry that already ended.
    EXPECT_EQ(log, (Log{"zone enter ball", "zone exit ball", "ball exit zone"}));
    EXPECT_EQ(physics.TriggerPairCount(), 0u);
    Steps(3);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(physics.ColliderCount(), 0u);  // the zone went at the end of its frame
}

TEST_F(TriggerTest, ObjectsLeaveWithTheirSceneWhileKeptOnesCarryOn) {
    auto& scenes = engine.Scenes();
    Rigidbody2D& kept = Ball({0, 0}, 0.1f, "kept ball");
    Listen(kept.Owner());
    scenes.KeepAcrossScenes(kept.Owner());
    Zone();
    Wall({3, 0}, {1, 1});
    Rigidbody2D& other = Ball({3, 3}, 0.2f);
    other.Owner().AddComponent<engine::BoxCollider2D>();
    Steps(2);
    ASSERT_EQ(physics.BodyCount(), 2u);
    ASSERT_EQ(physics.ColliderCount(), 5u);
    log.clear();

    scenes.CreateScene("next");
    EXPECT_EQ(physics.BodyCount(), 1u);
    EXPECT_EQ(physics.ColliderCount(), 1u);
    EXPECT_EQ(physics.FixtureCount(), 1u);
    EXPECT_EQ(log, (Log{"kept ball exit zone", "zone exit kept ball"}));
    kept.SetVelocity({10, 0});
    Steps(20);  // the walls of the old scene are gone
    EXPECT_GT(kept.Position().x, 3.5f);
    EXPECT_EQ(log.size(), 2u);
}

}  // namespace
