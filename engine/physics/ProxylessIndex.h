#pragma once
// Physics-internal: finds the colliders Box2D's broadphase cannot, those without proxies
// because their layer touches nothing. Those on the shared static body keep their bounds in
// a tree of our own, brought up to date only when a query asks for their layer (a rope that
// changes every frame but is never asked for costs nothing); the few on bodies of their own
// move every step and are tested one by one.

#include <cstdint>
#include <memory>
#include <vector>

class b2DynamicTree;

namespace engine {

class CircleQuery;
class Collider2D;

class ProxylessIndex {
public:
    ProxylessIndex();
    ~ProxylessIndex();
    ProxylessIndex(const ProxylessIndex&) = delete;
    ProxylessIndex& operator=(const ProxylessIndex&) = delete;

    // Records whether the collider, its shapes just rebuilt, has proxies; one without is
    // found here from now on, by bounds taken when a query next needs them.
    void SetProxied(Collider2D& c, bool proxied);
    // The collider leaves the world.
    void Remove(Collider2D& c);
    // Hands the query the proxy-less colliders on the layers of `mask` that may overlap its
    // circle, until it is full.
    void Query(CircleQuery& query, uint32_t mask);

private:
    void DropBounds(Collider2D& c);
    // Brings the bounds of the colliders on the layers of `mask` up to date.
    void PlaceUnplaced(uint32_t mask);

    std::unique_ptr<b2DynamicTree> tree_;  // bounds of those on the shared static body
    std::vector<Collider2D*> unplaced_;    // of those, the ones whose bounds are out of date
    std::vector<Collider2D*> loose_;       // those on bodies of their own
};

}  // namespace engine
