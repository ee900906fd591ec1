#pragma once
// Base of the 2D colliders. A collider belongs to the nearest enabled Rigidbody2D on its
// object or above it; colliders with no body share one static body of the world. The
// collider's layer is its object's layer; layers that collide with nothing (see
// PhysicsSettings) get no Box2D proxies, yet queries still find them through an index of
// their own.
//
// Shapes follow the object's transform projected onto the XY plane: position, rotation about
// Z and scale (a radius grows with the larger of the x and y scales). Changes are picked up
// at the next physics step or query.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsSystem;
class Rigidbody2D;
struct ColliderShapes;
struct ShapeFrame;

class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    void Fields(FieldVisitor& v) override;

    // A trigger is not solid: it reports overlaps (OnTriggerEnter2D/Stay/Exit) instead.
    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    // Centre of the shape in the object's local space.
    Vector2 Offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    float Friction() const { return friction_; }
    void SetFriction(float friction);
    float Bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    // The body this collider moves with; null when it belongs to the world's static body.
    Rigidbody2D* AttachedRigidbody() const;
    // Colliders made earlier have smaller serials; trigger pairs are told in this order.
    uint64_t Serial() const { return serial_; }
    // Whether a world point lies inside (edges: within a hair of the line).
    bool OverlapPoint(Vector2 worldPoint);

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Appends this collider's shapes mapped through `frame` (object-local to body frame).
    virtual void BuildShapes(const ShapeFrame& frame, ColliderShapes& out) const = 0;
    // Subclasses call this when their geometry changed.
    void MarkShapeDirty();
    bool InWorld() const { return system_ != nullptr; }
    // The shapes as last built (in the body's frame).
    const ColliderShapes& BuiltShapes() const { return Shapes(); }

private:
    friend class PhysicsSystem;
    friend class ProxylessIndex;
    friend class CircleQuery;

    // A collider without proxies builds its shapes only when a query looks at them, so one
    // whose geometry changes every frame (a rope's edge) costs nothing until it is asked.
    const ColliderShapes& Shapes() const;

    float friction_ = 0;  // a top-down world: bodies slide along what stops them
    float bounciness_ = 0;
    Vector2 offset_;
    bool isTrigger_ = false;

    // Creation order; pairs of colliders are told about in this order.
    uint64_t serial_;
    // Kept by PhysicsSystem.
    PhysicsSystem* system_ = nullptr;
    int32_t systemSlot_ = -1;  // index in the system's collider list
    int32_t awakeSlot_ = -1;   // index in its list of colliders checked every sync
    // Without proxies (a layer that touches nothing) a collider is found through the system's
    // ProxylessIndex instead: on the shared static body by its bounds there, on a body of its
    // own by a list tested one by one (its body moves every step).
    int32_t queryProxy_ = -1;    // its bounds in the query index, or -1
    int32_t unplacedSlot_ = -1;  // index in the list of colliders whose bounds are out of date
    int32_t looseSlot_ = -1;     // index in the list of proxy-less colliders on bodies
    bool watching_ = false;      // settled: the system watches the transform instead
    uint8_t quietSyncs_ = 0;     // syncs in a row that found nothing changed
    Rigidbody2D* rigidbody_ = nullptr;  // attached body component, if any
    b2Body* body_ = nullptr;            // its Box2D body, or the shared static body
    std::vector<b2Fixture*> fixtures_;  // empty when proxy-less
    std::unique_ptr<ColliderShapes> shapes_;
    std::unique_ptr<ShapeFrame> frame_;   // frame the shapes were built in
    uint32_t builtVersion_ = 0;           // transform version at the last frame check
    uint32_t attachGeneration_ = 0;       // system's body generation at the last attachment
    const void* attachParent_ = nullptr;  // object's parent at the last attachment
    int layer_ = -1;                      // layer at the last build
    bool shapeDirty_ = true;
    bool proxied_ = false;
    mutable bool shapesPending_ = false;  // geometry changed, shapes not built yet
};

}  // namespace engine
