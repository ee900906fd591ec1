/*
 * Translates one 2D collider into prisms or walls in world coordinates, centred on the object's
 * world Z. The result says whether the component was a 2D collider, not whether it added geometry:
 * a trigger, or a collider of a type with no branch here, returns true and adds nothing. The
 * collider's offset is applied in local space, before the object's transform.
 */
#include "engine/navmesh/ColliderSources.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/navmesh/NavMeshGeometry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"

namespace engine {

namespace {
constexpr int kCircleSides = 16;
}  // namespace

bool CollectCollider2D(const Component& component, NavMeshGeometry& geometry) {
    auto* collider = dynamic_cast<const Collider2D*>(&component);
    if (!collider) return false;
    if (collider->IsTrigger()) return true;  // not solid: nothing stands in the way
    const Transform& t = collider->GetTransform();
    const float z = t.Position().z;
    const float zMin = z - kCollider2DHalfDepth, zMax = z + kCollider2DHalfDepth;
    const Vector2 offset = collider->Offset();
    auto world = [&](Vector2 local) { return Vector2(t.TransformPoint(Vector3(local))); };

    if (auto* box = dynamic_cast<const BoxCollider2D*>(collider)) {
        const Vector2 h = box->Size() * 0.5f;
        const Vector2 outline[] = {
            world(offset + Vector2{-h.x, -h.y}), world(offset + Vector2{h.x, -h.y}),
            world(offset + Vector2{h.x, h.y}), world(offset + Vector2{-h.x, h.y})};
        geometry.AddPrism(outline, zMin, zMax);
    } else if (auto* circle = dynamic_cast<const CircleCollider2D*>(collider)) {
        const Vector3 s = t.LossyScale();
        // The larger axis scale keeps the circle round under uneven scaling, and the absolute
        // value copes with mirroring: radius 0.5 at scale (2, -3) gives 1.5.
        const float r = circle->Radius() * std::max(std::fabs(s.x), std::fabs(s.y));
        const Vector2 c = world(offset);
        std::vector<Vector2> outline;
        for (int i = 0; i < kCircleSides; ++i) {
            // The corners lie on the circle, 22.5 degrees apart, so the flat sides cut inside it
            // by at most about 2% of the radius.
            const float a = 6.2831853f * static_cast<float>(i) / kCircleSides;
            outline.push_back(c + Vector2{std::cos(a), std::sin(a)} * r);
        }
        geometry.AddPrism(outline, zMin, zMax);
    } else if (auto* edge = dynamic_cast<const EdgeCollider2D*>(collider)) {
        const auto& points = edge->Points();
        // Each point is joined to the one before it: n points make n - 1 walls, fewer than two
        // make none, and the chain is not closed.
        for (size_t i = 1; i < points.size(); ++i)
            geometry.AddWall(world(offset + points[i - 1]), world(offset + points[i]), zMin, zMax);
    }
    return true;
}

}  // namespace engine
