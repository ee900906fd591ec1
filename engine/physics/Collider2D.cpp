/*
 * Keeps the state common to all 2D colliders and passes changes on to the physics system. Geometry
 * changes set a dirty flag and wake the collider, while friction and bounciness go straight to
 * existing fixtures. A non-null system_ marks a collider as being in the world, and point queries
 * sync with the system before reading body or shapes.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/Engine.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

namespace {
uint64_t gNextSerial = 1;
}

Collider2D::Collider2D()
    : serial_(gNextSerial++),
      shapes_(std::make_unique<ColliderShapes>()),
      frame_(std::make_unique<ShapeFrame>()) {}

Collider2D::~Collider2D() {
    // Normally gone already (OnDisable); a collider freed without it leaves quietly.
    if (system_) system_->RemoveCollider(*this, false);
}

void Collider2D::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("isTrigger", isTrigger_);
    v("offset", offset_);
    v("friction", friction_);
    v("bounciness", bounciness_);
    // The visitor may write the fields directly, bypassing the setters, so the shape is marked
    // here.
    MarkShapeDirty();
}

void Collider2D::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    MarkShapeDirty();
}

void Collider2D::SetOffset(Vector2 offset) {
    offset_ = offset;
    MarkShapeDirty();
}

void Collider2D::SetFriction(float friction) {
    friction_ = friction;
    for (b2Fixture* f : fixtures_) f->SetFriction(friction);
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    for (b2Fixture* f : fixtures_) f->SetRestitution(bounciness);
}

void Collider2D::MarkShapeDirty() {
    shapeDirty_ = true;
    if (system_) system_->Wake(*this);
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    // Syncing first lets a changed hierarchy take effect before the attachment is read.
    if (system_) system_->SyncCollider(const_cast<Collider2D&>(*this));
    return rigidbody_;
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) {
    if (!system_) return false;
    // This must precede reading body_ and the shapes, since both may be out of date until then.
    system_->SyncTransforms();
    b2CircleShape probe;
    probe.m_p.Set(worldPoint.x, worldPoint.y);
    // The shapes lie in the body's frame and xf takes them to world space, where the zero-radius
    // probe already is.
    probe.m_radius = 0;
    b2Transform identity;
    identity.SetIdentity();
    const b2Transform& xf = body_->GetTransform();
    bool hit = false;
    Shapes().ForEach([&](const b2Shape& s) {
        if (!hit) hit = b2TestOverlap(&s, 0, &probe, 0, xf, identity);
    });
    return hit;
}

// Rebuilds the cache only when a build is pending, even though the method is const. Clearing comes
// first because BuildShapes appends.
const ColliderShapes& Collider2D::Shapes() const {
    if (shapesPending_) {
        shapes_->Clear();
        BuildShapes(*frame_, *shapes_);
        shapesPending_ = false;
    }
    return *shapes_;
}

void Collider2D::OnEnable() {
    if (auto* system = Engine::Current().GetSystem<PhysicsSystem>()) system->AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (system_) system_->RemoveCollider(*this, true);
}

// The tolerance grows with the value: about 0.000001 near 0 and about 0.001 near 1000, so rounding
// noise does not count as a change.
bool ShapeFrame::SameAs(const ShapeFrame& o) const {
    auto near = [](float x, float y) { return std::abs(x - y) <= 1e-6f * (1 + std::abs(x)); };
    return near(a, o.a) && near(b, o.b) && near(c, o.c) && near(d, o.d) && near(tx, o.tx) &&
           near(ty, o.ty) && near(radiusScale, o.radiusScale);
}

}  // namespace engine
