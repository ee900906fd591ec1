/*
 * Makes the navigation components, the settings asset and the collider collectors known to the
 * engine.
 */
#include "engine/navmesh/NavMeshTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/navmesh/BoxCollider3D.h"
#include "engine/navmesh/ColliderSources.h"
#include "engine/navmesh/NavMeshSettings.h"
#include "engine/navmesh/NavMeshSurface.h"

namespace engine {

void RegisterNavMeshTypes() {
    TypeRegistry::RegisterComponent<NavMeshSurface>();
    TypeRegistry::RegisterComponent<BoxCollider3D>();
    TypeRegistry::RegisterAsset<NavigationSettings>();
    // The 3D box collector is asked before the 2D one, and AddSourceCollector drops repeats.
    NavMeshSurface::AddSourceCollector(&BoxCollider3D::CollectNavMeshSource);
    NavMeshSurface::AddSourceCollector(&CollectCollider2D);
}

}  // namespace engine
