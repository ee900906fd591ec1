/*
 * Passes a box on in its local frame together with its matrix, so that AddBox places each corner
 * with the object's full transform.
 */
#include "engine/navmesh/BoxCollider3D.h"

#include "engine/core/SceneObject.h"
#include "engine/navmesh/NavMeshGeometry.h"

namespace engine {

bool BoxCollider3D::CollectNavMeshSource(const Component& component, NavMeshGeometry& geometry) {
    auto* box = dynamic_cast<const BoxCollider3D*>(&component);
    if (!box) return false;
    geometry.AddBox(box->GetTransform().LocalToWorld(), box->center, box->size);
    return true;
}

}  // namespace engine
