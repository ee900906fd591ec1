/*
 * Fills the caller's buffer from two sources: fixtures reported by the broadphase and direct tests
 * of colliders without proxies. Both check layer and duplicates in Wanted before the exact shape
 * test. TestShapes needs a free slot, so Full() must be false before it is called.
 */
#include "engine/physics/CircleQuery.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderShapes.h"

namespace engine {

CircleQuery::CircleQuery(Vector2 center, float radius, std::span<Collider2D*> out,
                         uint32_t layerMask)
    : results(out), mask_(layerMask) {
    probe_.m_p.Set(center.x, center.y);
    // A negative radius becomes 0, which probes a single point.
    probe_.m_radius = std::max(radius, 0.0f);
    identity_.SetIdentity();
    b2Vec2 r(probe_.m_radius, probe_.m_radius);
    box.lowerBound = probe_.m_p - r;
    box.upperBound = probe_.m_p + r;
}

bool CircleQuery::ReportFixture(b2Fixture* fixture) {
    auto& c = *reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
    if (Wanted(c) && b2TestOverlap(fixture->GetShape(), 0, &probe_, 0,
                                   fixture->GetBody()->GetTransform(), identity_))
        results[count++] = &c;
    // Returning false makes Box2D stop the query once the buffer is full.
    return !Full();
}

void CircleQuery::TestShapes(const Collider2D& c) {
    if (!Wanted(c)) return;
    const b2Transform& xf = c.body_->GetTransform();
    bool hit = false;
    c.Shapes().ForEach([&](const b2Shape& s) {
        if (hit) return;
        b2AABB shapeBox;
        s.ComputeAABB(&shapeBox, xf, 0);
        // The cheap bounds test comes first and spares distant shapes the exact one.
        hit = b2TestOverlap(shapeBox, box) && b2TestOverlap(&s, 0, &probe_, 0, xf, identity_);
    });
    if (hit) results[count++] = const_cast<Collider2D*>(&c);
}

// A collider with several fixtures is reported once for each, so those already stored are refused.
bool CircleQuery::Wanted(const Collider2D& c) const {
    int layer = c.layer_;
    if (layer < 0 || !((mask_ >> layer) & 1u)) return false;
    for (size_t i = 0; i < count; ++i)
        if (results[i] == &c) return false;
    return true;
}

}  // namespace engine
