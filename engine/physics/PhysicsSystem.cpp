#include "engine/physics/PhysicsSystem.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CircleQuery.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SlotList.h"

namespace engine {

using slot_list::Link;
using slot_list::Unlink;

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// A static collider settles after this many syncs in a row found it unchanged. Waiting a few
// frames keeps one that code moves every frame (a tweened pickable) awake, where each of its
// moves would otherwise wake every wall; one woken without having changed settles at once.
constexpr uint8_t kSyncsToSettle = 8;

Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// Angle about Z of a 3D rotation seen from above: where it sends the X axis (or, for an
// object turned edge-on to the plane, its Y axis).
float ProjectedAngle(Quaternion q) {
    Vector3 x = q * Vector3::Right();
    if (x.x * x.x + x.y * x.y > 1e-8f) return std::atan2(x.y, x.x);
    Vector3 y = q * Vector3::Up();
    return std::atan2(-y.x, y.y);
}

b2BodyType ToBox2D(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

}  // namespace

class PhysicsSystem::LayerFilter final : public b2ContactFilter {
public:
    explicit LayerFilter(const CollisionMatrix& m) : matrix_(m) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return matrix_.Collides(PhysicsSystem::LayerOf(*ColliderOf(a)),
                                PhysicsSystem::LayerOf(*ColliderOf(b)));
    }

private:
    const CollisionMatrix& matrix_;
};

namespace {
const PhysicsSettings* LoadProjectSettings() {
    RegisterPhysicsTypes();  // the settings asset type must be known before it loads
    return Resources::Load<PhysicsSettings>(PhysicsSettings::kPath);
}
}  // namespace

PhysicsSystem::PhysicsSystem() : PhysicsSystem(LoadProjectSettings()) {}

PhysicsSystem::PhysicsSystem(const PhysicsSettings* settings) {
    Vector2 gravity;
    if (settings) {
        matrix_ = settings->BuildMatrix();
        gravity = settings->gravity;
        // Content names layers; the names must be known before any content loads.
        for (size_t i = 0; i < settings->layers.size() && i < kLayerCount; ++i)
            Layers::SetName(static_cast<int>(i), settings->layers[i]);
    }
    filter_ = std::make_unique<LayerFilter>(matrix_);
    world_ = std::make_unique<b2World>(b2Vec2(gravity.x, gravity.y));
    world_->SetContactFilter(filter_.get());
    b2BodyDef def;
    static_ = world_->CreateBody(&def);
}

PhysicsSystem::~PhysicsSystem() {
    // Components that outlive the world forget it; the world takes its bodies with it.
    for (Collider2D* c : colliders_) {
        if (c->watching_) c->GetTransform().Unwatch();
        c->watching_ = false;
        c->system_ = nullptr;
        c->systemSlot_ = -1;
        c->awakeSlot_ = -1;
        c->queryProxy_ = -1;
        c->unplacedSlot_ = -1;
        c->looseSlot_ = -1;
        c->fixtures_.clear();
        c->body_ = nullptr;
        c->rigidbody_ = nullptr;
    }
    for (Rigidbody2D* rb : bodies_) {
        rb->system_ = nullptr;
        rb->systemSlot_ = -1;
        rb->body_ = nullptr;
    }
}

int PhysicsSystem::LayerOf(const Collider2D& c) {
    return c.layer_;
}

bool PhysicsSystem::IsStepping() const {
    return world_->IsLocked();
}

Vector2 PhysicsSystem::Gravity() const {
    b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsSystem::SetGravity(Vector2 gravity) {
    world_->SetGravity({gravity.x, gravity.y});
}

void PhysicsSystem::SetLayerCollision(int a, int b, bool collide) {
    matrix_.Set(a, b, collide);
    for (Collider2D* c : colliders_) c->MarkShapeDirty();  // proxies may come or go
}

size_t PhysicsSystem::FixtureCount() const {
    size_t n = 0;
    for (const Collider2D* c : colliders_) n += c->fixtures_.size();
    return n;
}

void PhysicsSystem::OnPhysicsWorldStep(float dt) {
    SyncTransforms();
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    ++stepCount_;
    for (Rigidbody2D* rb : bodies_) {
        if (rb->typePending_) ApplyBodyType(*rb);
        WriteBack(*rb);
    }
    triggers_.Collect(*world_, stepCount_);
    triggers_.Dispatch(stepCount_);
}

void PhysicsSystem::OnObjectDestroyed(SceneObject& object) {
    // Components leave the world when disabled; this catches any that were not.
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& comp = object.ComponentAt(i);
        if (auto* c = dynamic_cast<Collider2D*>(&comp); c && c->system_ == this)
            RemoveCollider(*c, true);
        else if (auto* rb = dynamic_cast<Rigidbody2D*>(&comp); rb && rb->system_ == this)
            RemoveBody(*rb);
    }
}

void PhysicsSystem::SyncTransforms() {
    for (Rigidbody2D* rb : bodies_) SyncBody(*rb);
    if (Transform::WatchedChanges() != seenChanges_ || bodyGeneration_ != seenGeneration_) {
        // A settled collider may have moved, changed layer or parent, or gained a body.
        for (Collider2D* c : colliders_) Wake(*c);
        seenGeneration_ = bodyGeneration_;
        ++fullSyncs_;
    }
    for (size_t i = 0; i < awake_.size();) {
        Collider2D& c = *awake_[i];
        if (SyncCollider(c))
            c.quietSyncs_ = 0;
        else if (c.quietSyncs_ < kSyncsToSettle)
            ++c.quietSyncs_;
        // Settling swaps the last awake collider into this slot.
        if (!c.rigidbody_ && c.quietSyncs_ >= kSyncsToSettle)
            Settle(c);
        else
            ++i;
    }
    // Reading transforms moves nothing, so this count covers every collider just settled.
    seenChanges_ = Transform::WatchedChanges();
}

void PhysicsSystem::Wake(Collider2D& c) {
    if (c.awakeSlot_ >= 0) return;
    if (c.watching_) c.GetTransform().Unwatch();
    c.watching_ = false;
    Link(awake_, c, &Collider2D::awakeSlot_);
}

void PhysicsSystem::Settle(Collider2D& c) {
    Unlink(awake_, c, &Collider2D::awakeSlot_);
    c.GetTransform().Watch();
    c.watching_ = true;
}

// --- bodies ---------------------------------------------------------------------------

void PhysicsSystem::AddBody(Rigidbody2D& rb) {
    const Transform& t = rb.GetTransform();
    Vector3 p = t.Position();
    b2BodyDef def;
    def.type = ToBox2D(rb.bodyType_);
    def.position.Set(p.x, p.y);
    def.angle = ProjectedAngle(t.Rotation());
    def.linearVelocity.Set(rb.velocity_.x, rb.velocity_.y);
    def.angularVelocity = rb.angularVelocity_ * std::numbers::pi_v<float> / 180.0f;
    rb.body_ = world_->CreateBody(&def);
    rb.system_ = this;
    Link(bodies_, rb, &Rigidbody2D::systemSlot_);
    rb.syncedVersion_ = t.WorldVersion();
    rb.syncedAngle_ = def.angle;
    rb.ApplySettingsToBody();
    ++bodyGeneration_;
}

void PhysicsSystem::RemoveBody(Rigidbody2D& rb) {
    rb.velocity_ = rb.Velocity();
    rb.angularVelocity_ = rb.AngularVelocity();
    for (Collider2D* c : colliders_) {
        if (c->rigidbody_ != &rb) continue;
        c->fixtures_.clear();  // the body takes its fixtures with it
        c->rigidbody_ = nullptr;
        c->body_ = nullptr;
        c->MarkShapeDirty();
    }
    world_->DestroyBody(rb.body_);
    rb.body_ = nullptr;
    rb.system_ = nullptr;
    rb.typePending_ = false;
    Unlink(bodies_, rb, &Rigidbody2D::systemSlot_);
    ++bodyGeneration_;
}

void PhysicsSystem::SyncBody(Rigidbody2D& rb) {
    if (rb.typePending_ && !world_->IsLocked()) ApplyBodyType(rb);
    const Transform& t = rb.GetTransform();
    uint32_t version = t.WorldVersion();
    if (version == rb.syncedVersion_) return;
    // Code moved the object: the body jumps there.
    Vector3 p = t.Position();
    float angle = ProjectedAngle(t.Rotation());
    rb.body_->SetTransform({p.x, p.y}, angle);
    if (rb.body_->GetType() != b2_staticBody) rb.body_->SetAwake(true);
    rb.syncedVersion_ = version;
    rb.syncedAngle_ = angle;
}

void PhysicsSystem::WriteBack(Rigidbody2D& rb) {
    b2Body& body = *rb.body_;
    if (body.GetType() == b2_staticBody || !body.IsAwake()) return;
    Transform& t = rb.GetTransform();
    b2Vec2 p = body.GetPosition();
    Vector3 now = t.Position();
    if (p.x != now.x || p.y != now.y) t.SetPosition({p.x, p.y, now.z});
    float angle = body.GetAngle();
    if (angle != rb.syncedAngle_) {
        // Turn about Z only, so any tilt the object has out of the plane stays.
        float delta = (angle - rb.syncedAngle_) * 180.0f / std::numbers::pi_v<float>;
        t.SetRotation(Quaternion::AngleAxis(delta, Vector3::Forward()) * t.Rotation());
        rb.syncedAngle_ = angle;
    }
    rb.syncedVersion_ = t.WorldVersion();
}

void PhysicsSystem::ApplyBodyType(Rigidbody2D& rb) {
    rb.typePending_ = false;
    b2BodyType type = ToBox2D(rb.bodyType_);
    if (rb.body_->GetType() != type) rb.body_->SetType(type);
    UpdateMass(rb);
}

void PhysicsSystem::UpdateMass(Rigidbody2D& rb) {
    b2Body& body = *rb.body_;
    if (body.GetType() != b2_dynamicBody) return;
    // Box2D weighs fixtures by area; the body's mass is set, the areas only spread it.
    body.ResetMassData();
    b2MassData md;
    body.GetMassData(&md);
    float k = md.mass > 0 ? rb.mass_ / md.mass : 0;
    md.mass = rb.mass_;
    md.I *= k;
    body.SetMassData(&md);
}

// --- colliders ------------------------------------------------------------------------

void PhysicsSystem::AddCollider(Collider2D& c) {
    c.system_ = this;
    Link(colliders_, c, &Collider2D::systemSlot_);
    c.rigidbody_ = nullptr;
    c.body_ = nullptr;
    c.attachGeneration_ = 0;
    // Shapes are built at the next step or query: code often places an object right after
    // giving it a collider, and a wall built twice costs a fixture search on the shared body.
    c.MarkShapeDirty();
}

void PhysicsSystem::RemoveCollider(Collider2D& c, bool notify) {
    // Unlink first: exit notifications run game code, which may touch this collider again.
    DestroyFixtures(c);
    c.system_ = nullptr;
    c.rigidbody_ = nullptr;
    c.body_ = nullptr;
    if (c.watching_) c.GetTransform().Unwatch();
    c.watching_ = false;
    if (c.awakeSlot_ >= 0) Unlink(awake_, c, &Collider2D::awakeSlot_);
    proxyless_.Remove(c);
    Unlink(colliders_, c, &Collider2D::systemSlot_);
    triggers_.Forget(c, notify);
}

Rigidbody2D* PhysicsSystem::FindBodyFor(const Collider2D& c) const {
    for (const SceneObject* o = &c.Owner(); o; o = o->Parent()) {
        for (size_t i = 0; i < o->ComponentCount(); ++i)
            if (auto* rb = dynamic_cast<Rigidbody2D*>(&o->ComponentAt(i));
                rb && rb->system_ == this)
                return rb;
    }
    return nullptr;
}

bool PhysicsSystem::SyncCollider(Collider2D& c) {
    if (c.system_ != this) return false;
    SceneObject& o = c.Owner();
    uint32_t version = o.GetTransform().WorldVersion();
    bool moved = version != c.builtVersion_;
    bool attach = c.attachGeneration_ != bodyGeneration_ || c.attachParent_ != o.Parent();
    if (moved || attach || !c.body_) {
        Rigidbody2D* rb = FindBodyFor(c);
        c.attachGeneration_ = bodyGeneration_;
        c.attachParent_ = o.Parent();
        b2Body* body = rb ? rb->body_ : static_;
        if (rb != c.rigidbody_ || body != c.body_) {
            DestroyFixtures(c);
            c.rigidbody_ = rb;
            c.body_ = body;
            c.shapeDirty_ = true;
        }
    }
    if (o.Layer() != c.layer_) c.shapeDirty_ = true;
    if (!moved && !c.shapeDirty_) return attach;
    if (c.rigidbody_) SyncBody(*c.rigidbody_);
    ShapeFrame frame = FrameOf(c);
    c.builtVersion_ = version;
    if (!c.shapeDirty_ && frame.SameAs(*c.frame_)) return true;  // moved along with its body
    RebuildCollider(c, frame);
    return true;
}

ShapeFrame PhysicsSystem::FrameOf(const Collider2D& c) const {
    const Transform& t = c.GetTransform();
    const Matrix4x4& m = t.LocalToWorld();
    // Object-local (x, y, 0) to world XY, then into the body's frame.
    b2Transform body = c.body_->GetTransform();
    float cs = body.q.c, sn = body.q.s;
    auto toBody = [&](float x, float y) { return b2Vec2{cs * x + sn * y, -sn * x + cs * y}; };
    b2Vec2 col0 = toBody(m.m[0][0], m.m[1][0]);
    b2Vec2 col1 = toBody(m.m[0][1], m.m[1][1]);
    b2Vec2 origin = toBody(m.m[0][3] - body.p.x, m.m[1][3] - body.p.y);
    Vector3 s = t.LossyScale();
    ShapeFrame f;
    f.a = col0.x;
    f.c = col0.y;
    f.b = col1.x;
    f.d = col1.y;
    f.tx = origin.x;
    f.ty = origin.y;
    f.radiusScale = std::max(std::abs(s.x), std::abs(s.y));
    return f;
}

void PhysicsSystem::RebuildCollider(Collider2D& c, const ShapeFrame& frame) {
    DestroyFixtures(c);
    *c.frame_ = frame;
    c.layer_ = c.Owner().Layer();
    c.shapeDirty_ = false;
    c.shapes_->Clear();
    proxyless_.SetProxied(c, matrix_.Row(c.layer_) != 0);
    // Without proxies nothing but a query reads the shapes: they are built on its demand.
    c.shapesPending_ = !c.proxied_;
    if (c.proxied_) {
        c.BuildShapes(frame, *c.shapes_);
        b2FixtureDef def;
        def.isSensor = c.isTrigger_;
        def.friction = c.friction_;
        def.restitution = c.bounciness_;
        def.density = c.isTrigger_ ? 0.0f : 1.0f;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        c.shapes_->ForEach([&](const b2Shape& s) {
            def.shape = &s;
            c.fixtures_.push_back(c.body_->CreateFixture(&def));
        });
    }
    if (c.rigidbody_ && !c.fixtures_.empty()) UpdateMass(*c.rigidbody_);
}

void PhysicsSystem::DestroyFixtures(Collider2D& c) {
    if (c.fixtures_.empty()) return;
    for (b2Fixture* f : c.fixtures_) c.body_->DestroyFixture(f);
    c.fixtures_.clear();
    if (c.rigidbody_) UpdateMass(*c.rigidbody_);
}

// --- queries --------------------------------------------------------------------------

int PhysicsSystem::OverlapPoint(Vector2 point, std::span<Collider2D*> results, int32_t layerMask) {
    return OverlapCircle(point, 0, results, layerMask);
}

int PhysicsSystem::OverlapCircle(Vector2 center, float radius, std::span<Collider2D*> results,
                                 int32_t layerMask) {
    if (results.empty()) return 0;
    SyncTransforms();
    CircleQuery query(center, radius, results, static_cast<uint32_t>(layerMask));
    world_->QueryAABB(&query, query.box);
    // Colliders on layers that touch nothing have no Box2D proxies: found by an index of
    // their own.
    proxyless_.Query(query, static_cast<uint32_t>(layerMask));
    return static_cast<int>(query.count);
}

}  // namespace engine
