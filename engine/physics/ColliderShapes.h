#pragma once
// Physics-internal: the Box2D shapes of one collider, in the frame of the body it belongs
// to. Kept by every collider, with or without fixtures, so queries can test colliders whose
// layer collides with nothing (those get no broadphase proxies at all).

#include <box2d/box2d.h>

#include <vector>

#include "engine/core/Vector.h"

namespace engine {

// Maps a collider's object-local point (x, y, 0) to the 2D frame of its body.
struct ShapeFrame {
    float a = 1, b = 0, c = 0, d = 1;  // linear part: x' = a x + b y, y' = c x + d y
    float tx = 0, ty = 0;
    float radiusScale = 1;  // how much a radius grows (the larger axis scale)

    b2Vec2 Apply(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    bool SameAs(const ShapeFrame& o) const;
};

struct ColliderShapes {
    std::vector<b2CircleShape> circles;
    std::vector<b2PolygonShape> polygons;
    std::vector<b2EdgeShape> edges;

    void Clear() {
        circles.clear();
        polygons.clear();
        edges.clear();
    }
    bool Empty() const { return circles.empty() && polygons.empty() && edges.empty(); }
    template <class F>
    void ForEach(F&& f) const {
        for (const auto& s : circles) f(static_cast<const b2Shape&>(s));
        for (const auto& s : polygons) f(static_cast<const b2Shape&>(s));
        for (const auto& s : edges) f(static_cast<const b2Shape&>(s));
    }
};

}  // namespace engine
