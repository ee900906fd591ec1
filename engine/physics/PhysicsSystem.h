#pragma once
// The one 2D physics world, shared by every loaded scene. Each physics step it brings
// bodies and colliders in line with their transforms, steps the world, writes moved bodies
// back to their transforms and then delivers trigger notifications. Queries go through
// Physics2D.
//
// Every query goes through an index: Box2D's broadphase for colliders with proxies (triggers
// included), and a ProxylessIndex for those on layers that touch nothing, so a query looks
// only at what is near it however many coins or ropes the level holds.
//
// A level holds hundreds of walls that never move, so colliders on the shared static body
// that were found unchanged settle: the system watches their transforms (see
// Transform::Watch) and looks at them again only when a watched transform or the set of
// bodies changed. Colliders on bodies, and static ones that changed lately, stay awake and
// are checked at every sync.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/ProxylessIndex.h"
#include "engine/physics/TriggerTracker.h"

class b2Body;
class b2World;

namespace engine {

class Collider2D;
class Rigidbody2D;
struct ShapeFrame;

class PhysicsSystem final : public EngineSystem {
public:
    // Reads "ProjectSettings/Physics" (see PhysicsSettings) and names the layers; null
    // settings mean the defaults (every layer collides, no gravity, names untouched).
    PhysicsSystem();
    explicit PhysicsSystem(const PhysicsSettings* settings);
    ~PhysicsSystem() override;

    void OnPhysicsWorldStep(float dt) override;
    void OnObjectDestroyed(SceneObject& object) override;

    // Layer collision matrix; changes apply from the next step or query.
    bool LayersCollide(int a, int b) const { return matrix_.Collides(a, b); }
    void SetLayerCollision(int a, int b, bool collide);
    Vector2 Gravity() const;
    void SetGravity(Vector2 gravity);

    // Colliders on the layers of `layerMask` (bit per layer) overlapping the circle, written
    // to `results` in query order, each once; returns how many were written (at most
    // results.size()). Triggers count. Allocates nothing.
    int OverlapCircle(Vector2 center, float radius, std::span<Collider2D*> results,
                      int32_t layerMask = kAllLayers);
    int OverlapPoint(Vector2 point, std::span<Collider2D*> results, int32_t layerMask = kAllLayers);

    // Brings every body and collider in line with its transform now (steps and queries do).
    void SyncTransforms();

    uint32_t StepCount() const { return stepCount_; }
    size_t ColliderCount() const { return colliders_.size(); }
    // Colliders looked at by every sync; settled ones are not (for tests and benchmarks).
    size_t AwakeColliderCount() const { return awake_.size(); }
    // Syncs that had to look at every collider (something watched changed).
    uint32_t FullSyncCount() const { return fullSyncs_; }
    size_t BodyCount() const { return bodies_.size(); }
    size_t TriggerPairCount() const { return triggers_.PairCount(); }
    // Fixtures (broadphase shapes) in the world, for tests and benchmarks.
    size_t FixtureCount() const;
    bool IsStepping() const;

private:
    friend class Collider2D;
    friend class Rigidbody2D;

    class LayerFilter;

    static int LayerOf(const Collider2D& c);

    void AddCollider(Collider2D& c);
    void RemoveCollider(Collider2D& c, bool notify);
    void AddBody(Rigidbody2D& rb);
    void RemoveBody(Rigidbody2D& rb);

    void SyncBody(Rigidbody2D& rb);
    // Returns whether anything about the collider changed since it was last looked at.
    bool SyncCollider(Collider2D& c);
    // Back to being checked at every sync (its shape changed, or it may have moved).
    void Wake(Collider2D& c);
    void Settle(Collider2D& c);
    void RebuildCollider(Collider2D& c, const ShapeFrame& frame);
    void DestroyFixtures(Collider2D& c);
    void UpdateMass(Rigidbody2D& rb);
    void ApplyBodyType(Rigidbody2D& rb);
    void WriteBack(Rigidbody2D& rb);
    ShapeFrame FrameOf(const Collider2D& c) const;
    Rigidbody2D* FindBodyFor(const Collider2D& c) const;

    CollisionMatrix matrix_;
    std::unique_ptr<LayerFilter> filter_;
    std::unique_ptr<b2World> world_;
    b2Body* static_ = nullptr;  // every collider without a body of its own
    std::vector<Collider2D*> colliders_;
    std::vector<Collider2D*> awake_;  // checked at every sync; the rest are settled
    ProxylessIndex proxyless_;        // colliders without Box2D proxies
    std::vector<Rigidbody2D*> bodies_;
    TriggerTracker triggers_;
    uint32_t bodyGeneration_ = 1;  // moves on whenever a body joins or leaves
    uint32_t seenGeneration_ = 0;  // body generation at the last sync
    uint32_t seenChanges_ = 0;     // Transform::WatchedChanges() at the last sync
    uint32_t stepCount_ = 0;
    uint32_t fullSyncs_ = 0;
};

}  // namespace engine
