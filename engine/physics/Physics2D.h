#pragma once
// Queries against the physics world of the current engine. Without a PhysicsSystem they
// find nothing.

#include <span>

#include "engine/core/Vector.h"
#include "engine/physics/PhysicsSettings.h"

namespace engine {

class Collider2D;

class Physics2D {
public:
    // Colliders (triggers included) on the layers of `layerMask` that overlap the circle,
    // written to `results` (each at most once, never more than results.size()); returns
    // how many were written. Entries past that count are left as they were. No allocation.
    static int OverlapCircle(Vector2 center, float radius, std::span<Collider2D*> results,
                             int32_t layerMask = kAllLayers);
    // The colliders containing a point, the same way.
    static int OverlapPoint(Vector2 point, std::span<Collider2D*> results,
                            int32_t layerMask = kAllLayers);
    // The first collider containing a point, or null.
    static Collider2D* OverlapPoint(Vector2 point, int32_t layerMask = kAllLayers);
};

}  // namespace engine
