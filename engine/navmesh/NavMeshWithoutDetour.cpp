// The browser build has no Recast/Detour. Its levels come baked, so nothing it runs builds or
// queries a navigation mesh; the navigation components still load with the level templates.
// Building reports why it cannot, and every query finds nothing, as with no mesh in use.
#include "engine/navmesh/NavMesh.h"
#include "engine/navmesh/NavMeshBuilder.h"
#include "engine/navmesh/NavMeshData.h"

namespace engine {

NavMeshBuildResult NavMeshBuilder::Build(const NavMeshGeometry&, const NavMeshBuildSettings&,
                                         const Matrix4x4&) {
    NavMeshBuildResult result;
    result.error = "this build of the game cannot build navigation meshes";
    return result;
}

// Never made here (only the builder makes one), but its owners need it to be destructible.
NavMeshData::NavMeshData(dtNavMesh* mesh, const Matrix4x4& surfaceToWorld,
                         NavMeshBuildSettings settings)
    : mesh_(mesh), surfaceToWorld_(surfaceToWorld), settings_(std::move(settings)) {}
NavMeshData::~NavMeshData() = default;
int NavMeshData::PolygonCount() const {
    return 0;
}

bool NavMesh::CalculatePath(Vector3, Vector3, int, NavMeshPath& path, int32_t) {
    path.Clear();
    return false;
}

bool NavMesh::SamplePosition(Vector3, NavMeshHit& hit, float, int, int32_t) {
    hit = NavMeshHit{};
    return false;
}

}  // namespace engine
