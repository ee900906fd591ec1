#pragma once
// A 2D rigid body. Dynamic bodies are moved by the simulation and write their object's
// position (and rotation about Z) after every physics step; kinematic bodies move only by
// their velocity; static bodies never move by themselves. Whenever code moves the object's
// transform, the body jumps there before the next step or query.
//
// Colliders on the object and on its descendants (down to the next body) move with it.
// Changing the type during a world step is deferred until the step is over.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

class b2Body;

namespace engine {

class PhysicsSystem;

enum class RigidbodyType2D : int32_t { Dynamic = 0, Kinematic = 1, Static = 2 };

class Rigidbody2D final : public Component {
    ENGINE_TYPE(Rigidbody2D)
public:
    ~Rigidbody2D() override;
    void Fields(FieldVisitor& v) override;

    RigidbodyType2D BodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);

    // World units per second.
    Vector2 Velocity() const;
    void SetVelocity(Vector2 velocity);
    // Degrees per second, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // World position of the body (its object's position while they are in step).
    Vector2 Position() const;
    // Rotation about Z in degrees.
    float Rotation() const;

    // Kilograms; the colliders' areas only spread it.
    float Mass() const { return mass_; }
    void SetMass(float mass);
    // Velocity damping per second.
    float LinearDrag() const { return linearDrag_; }
    void SetLinearDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    // A frozen body keeps its rotation; angular velocity is held at zero.
    bool FreezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    // Continuous collision against other moving bodies too (static walls always are).
    bool IsBullet() const { return isBullet_; }
    void SetBullet(bool bullet);

    // Newtons at the centre of mass, for the next step; an impulse changes velocity at once.
    void AddForce(Vector2 force);
    void AddImpulse(Vector2 impulse);
    bool IsAwake() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    void ApplySettingsToBody();

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1;
    float linearDrag_ = 0;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1;
    bool freezeRotation_ = false;
    bool isBullet_ = false;
    // Velocity kept while there is no Box2D body (no physics system, or disabled).
    Vector2 velocity_;
    float angularVelocity_ = 0;

    // Kept by PhysicsSystem.
    PhysicsSystem* system_ = nullptr;
    int32_t systemSlot_ = -1;
    b2Body* body_ = nullptr;
    uint32_t syncedVersion_ = 0;  // transform version the body last agreed with
    float syncedAngle_ = 0;       // radians, the angle last written or read
    bool typePending_ = false;
};

}  // namespace engine
