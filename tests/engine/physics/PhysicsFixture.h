#pragma once
// Shared pieces of the physics tests: an engine with a physics world, and builders for
// bodies, walls and triggers.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/TestEngine.h"

namespace physics_test {

// Writes every trigger notification its object hears as "<self> enter <other>". The log is
// shared: exits still arrive while the engine unloads its scenes at the end of a test.
class TriggerLog : public engine::Component {
    ENGINE_TYPE(TriggerLog)
public:
    std::shared_ptr<std::vector<std::string>> log;
    void OnTriggerEnter2D(engine::Collider2D& other) override { Write("enter", other); }
    void OnTriggerStay2D(engine::Collider2D& other) override { Write("stay", other); }
    void OnTriggerExit2D(engine::Collider2D& other) override { Write("exit", other); }

private:
    void Write(const char* what, engine::Collider2D& other) {
        log->push_back(Owner().Name() + " " + what + " " + other.Owner().Name());
    }
};

class PhysicsTest : public testing_support::EngineTest {
protected:
    // Default settings: every layer collides with every layer, no gravity.
    PhysicsTest() : physics(engine.AddSystem<engine::PhysicsSystem>(nullptr)) {}

    // A wall: a box without a body of its own.
    engine::BoxCollider2D& Wall(engine::Vector2 center, engine::Vector2 size,
                                std::string name = "wall") {
        engine::SceneObject& o = engine::SceneObject::Create(std::move(name));
        o.GetTransform().SetPosition(center);
        auto& box = o.AddComponent<engine::BoxCollider2D>();
        box.SetSize(size);
        return box;
    }

    // A dynamic body with a circle collider.
    engine::Rigidbody2D& Ball(engine::Vector2 center, float radius, std::string name = "ball") {
        engine::SceneObject& o = engine::SceneObject::Create(std::move(name));
        o.GetTransform().SetPosition(center);
        auto& rb = o.AddComponent<engine::Rigidbody2D>();
        o.AddComponent<engine::CircleCollider2D>().SetRadius(radius);
        return rb;
    }

    // Runs n physics steps of 0.02 s, one per frame.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) Frame(engine::TimeState::kFixedDeltaTime);
    }

    engine::PhysicsSystem& physics;
};

}  // namespace physics_test
