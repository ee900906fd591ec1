#pragma once
// Physics-internal: collects the colliders overlapping a circle into a caller's buffer,
// each once, with no allocation. Box2D's broadphase reports the colliders with proxies;
// TestShapes takes the others one by one.

#include <box2d/box2d.h>

#include <cstdint>
#include <span>

#include "engine/core/Vector.h"

namespace engine {

class Collider2D;

class CircleQuery final : public b2QueryCallback {
public:
    CircleQuery(Vector2 center, float radius, std::span<Collider2D*> out, uint32_t layerMask);

    bool Full() const { return count >= results.size(); }
    bool ReportFixture(b2Fixture* fixture) override;
    // A collider without proxies: its own shapes against the circle.
    void TestShapes(const Collider2D& c);

    std::span<Collider2D*> results;
    size_t count = 0;
    b2AABB box;  // the circle's bounds, for the broadphase

private:
    bool Wanted(const Collider2D& c) const;

    uint32_t mask_;
    b2CircleShape probe_;
    b2Transform identity_;
};

}  // namespace engine
