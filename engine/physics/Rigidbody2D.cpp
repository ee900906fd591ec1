/*
 * Keeps a body's settings and motion in its own fields and mirrors them to a Box2D body while one
 * exists. Enabling the component hands it to the PhysicsSystem and disabling or destroying it
 * takes it out again. Setters write the field first and then the live body, while the motion
 * getters prefer the live body and fall back to the fields or the object's transform. Angles and
 * spins are degrees here and radians in Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

namespace {
// About 57.3 degrees per radian: multiply on the way out of Box2D, divide on the way in.
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
}

Rigidbody2D::~Rigidbody2D() {
    if (system_) system_->RemoveBody(*this);
}

void Rigidbody2D::Fields(FieldVisitor& v) {
    // Writers and copies see the live motion; readers hand theirs to the body below.
    if (body_) {
        velocity_ = Velocity();
        angularVelocity_ = AngularVelocity();
    }
    Component::Fields(v);
    v("bodyType", bodyType_);
    v("mass", mass_);
    v("linearDrag", linearDrag_);
    v("angularDrag", angularDrag_);
    v("gravityScale", gravityScale_);
    v("freezeRotation", freezeRotation_);
    v("isBullet", isBullet_);
    v("velocity", velocity_);
    v("angularVelocity", angularVelocity_);
    if (body_) {
        // Settings go before the velocities because Box2D zeroes a body's spin when its
        // fixed-rotation flag changes.
        ApplySettingsToBody();
        SetVelocity(velocity_);
        SetAngularVelocity(angularVelocity_);
    }
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType_ = type;
    if (!body_) return;
    // Box2D forbids type changes while it steps; the system applies it right after.
    if (system_->IsStepping())
        typePending_ = true;
    else
        system_->ApplyBodyType(*this);
}

Vector2 Rigidbody2D::Velocity() const {
    if (!body_) return velocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    velocity_ = velocity;
    if (body_) body_->SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody2D::AngularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    // With free rotation, 90 degrees per second reaches Box2D as about 1.571 radians per second.
    angularVelocity_ = freezeRotation_ ? 0 : degreesPerSecond;
    // Box2D would still turn a fixed-rotation body that is given a spin.
    if (body_) body_->SetAngularVelocity(angularVelocity_ / kRadToDeg);
}

Vector2 Rigidbody2D::Position() const {
    if (!body_) return Vector2(GetTransform().Position());
    // A transform moved since the last step must reach the body first, or the answer would be its
    // old place. Syncing can change the body, hence the cast in a const getter.
    system_->SyncBody(const_cast<Rigidbody2D&>(*this));
    b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::Rotation() const {
    if (!body_) return GetTransform().EulerAngles().z;
    system_->SyncBody(const_cast<Rigidbody2D&>(*this));
    return body_->GetAngle() * kRadToDeg;
}

void Rigidbody2D::SetMass(float mass) {
    // Zero, negative and NaN masses all become 0.0001, so AddImpulse can divide by a mass set
    // here.
    mass_ = mass > 0 ? mass : 1e-4f;
    if (body_) system_->UpdateMass(*this);
}

void Rigidbody2D::SetLinearDrag(float drag) {
    linearDrag_ = drag;
    if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body_) body_->SetAngularDamping(drag);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (body_) {
        body_->SetFixedRotation(freeze);
        // Box2D recomputes mass from the fixtures when the flag changes, so the mass update has to
        // follow it.
        system_->UpdateMass(*this);
    }
}

void Rigidbody2D::SetBullet(bool bullet) {
    isBullet_ = bullet;
    if (body_) body_->SetBullet(bullet);
}

// Without a body the force is dropped, whereas AddImpulse keeps its effect in the stored velocity:
// an impulse of 6 on a mass of 2 adds 3.
void Rigidbody2D::AddForce(Vector2 force) {
    if (body_) body_->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::AddImpulse(Vector2 impulse) {
    if (body_)
        body_->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
    else
        velocity_ += impulse / mass_;
}

bool Rigidbody2D::IsAwake() const {
    return body_ && body_->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

void Rigidbody2D::ApplySettingsToBody() {
    body_->SetLinearDamping(linearDrag_);
    body_->SetAngularDamping(angularDrag_);
    body_->SetGravityScale(gravityScale_);
    body_->SetFixedRotation(freezeRotation_);
    body_->SetBullet(isBullet_);
    // Through the setter, so that a type loaded during a world step waits like any other change.
    SetBodyType(bodyType_);
}

void Rigidbody2D::OnEnable() {
    if (auto* system = Engine::Current().GetSystem<PhysicsSystem>()) system->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    if (system_) system_->RemoveBody(*this);
}

}  // namespace engine
