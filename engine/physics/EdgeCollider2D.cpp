/*
 * Turns a list of points into a chain of two-sided Box2D edges in the body's frame.
 */
#include "engine/physics/EdgeCollider2D.h"

#include <algorithm>

#include "engine/physics/ColliderShapes.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

void EdgeCollider2D::Fields(FieldVisitor& v) {
    Collider2D::Fields(v);
    v("points", points_);
}

// With capacity 8, a ninth point reserves 16 places, so the next seven calls that each add one do
// not reallocate.
void EdgeCollider2D::SetPoints(std::span<const Vector2> points) {
    // A polyline that grows by a point at a time (a rope) would otherwise reallocate on
    // every call: grow the storage geometrically instead.
    if (points.size() > points_.capacity())
        points_.reserve(std::max(points.size(), 2 * points_.capacity()));
    points_.assign(points.begin(), points.end());
    MarkShapeDirty();
}

// The sync comes first so that the count reflects the latest points; a collider outside the world
// gives 0.
size_t EdgeCollider2D::EdgeCount() {
    if (auto* system = Engine::Current().GetSystem<PhysicsSystem>()) system->SyncTransforms();
    return InWorld() ? BuiltShapes().edges.size() : 0;
}

void EdgeCollider2D::BuildShapes(const ShapeFrame& frame, ColliderShapes& out) const {
    constexpr float kMinSq = kMinPointSpacing * kMinPointSpacing;
    bool havePrevious = false;
    b2Vec2 previous;
    for (Vector2 p : points_) {
        b2Vec2 q = frame.Apply(p + Offset());
        if (!havePrevious) {
            previous = q;
            havePrevious = true;
            continue;
        }
        // Spacing is measured after scaling and from the last point kept, so many tiny steps still
        // add up to an edge. Points A, A, B give one edge, and a single point gives none.
        if (b2DistanceSquared(previous, q) <= kMinSq) continue;
        out.edges.emplace_back().SetTwoSided(previous, q);
        previous = q;
    }
}

}  // namespace engine
