/*
 * Describes a collider as one Box2D circle in its body's frame.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/physics/ColliderShapes.h"

namespace engine {

void CircleCollider2D::Fields(FieldVisitor& v) {
    Collider2D::Fields(v);
    v("radius", radius_);
}

void CircleCollider2D::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    MarkShapeDirty();
}

void CircleCollider2D::BuildShapes(const ShapeFrame& frame, ColliderShapes& out) const {
    float r = radius_ * frame.radiusScale;
    // The negated test also drops a NaN radius. A radius of 0.5 with radiusScale 2 gives 1.
    if (!(r > 0)) return;  // an empty circle touches nothing
    b2CircleShape& s = out.circles.emplace_back();
    s.m_p = frame.Apply(Offset());
    s.m_radius = r;
}

}  // namespace engine
