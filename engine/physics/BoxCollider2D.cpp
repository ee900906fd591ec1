#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/physics/ColliderShapes.h"

namespace engine {

void BoxCollider2D::Fields(FieldVisitor& v) {
    Collider2D::Fields(v);
    v("size", size_);
}

void BoxCollider2D::SetSize(Vector2 size) {
    if (size == size_) return;
    size_ = size;
    MarkShapeDirty();
}

void BoxCollider2D::BuildShapes(const ShapeFrame& frame, ColliderShapes& out) const {
    Vector2 h = size_ * 0.5f;
    Vector2 o = Offset();
    b2Vec2 corners[4] = {frame.Apply({o.x - h.x, o.y - h.y}), frame.Apply({o.x + h.x, o.y - h.y}),
                         frame.Apply({o.x + h.x, o.y + h.y}), frame.Apply({o.x - h.x, o.y + h.y})};
    // Box2D aborts on polygons it cannot hull: a side shorter than its slop, or a box seen
    // edge-on, is left out instead.
    b2Vec2 e1 = corners[1] - corners[0];
    b2Vec2 e2 = corners[3] - corners[0];
    float minSide = 2 * b2_linearSlop;
    if (e1.Length() < minSide || e2.Length() < minSide) return;
    if (std::abs(b2Cross(e1, e2)) < minSide * minSide) return;
    out.polygons.emplace_back().Set(corners, 4);
}

}  // namespace engine
