#include "engine/navmesh/NavMeshData.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace engine {

namespace {
// Search nodes of one query. A long corridor in a big maze crosses thousands of polygons;
// the library's limit is 65535.
constexpr int kQueryNodes = 65535;
}  // namespace

NavMeshData::NavMeshData(dtNavMesh* mesh, const Matrix4x4& surfaceToWorld,
                         NavMeshBuildSettings settings)
    : mesh_(mesh),
      surfaceToWorld_(surfaceToWorld),
      worldToSurface_(surfaceToWorld.InverseAffine()),
      settings_(std::move(settings)) {
    dtNavMeshQuery* q = dtAllocNavMeshQuery();
    if (q && dtStatusSucceed(q->init(mesh_, kQueryNodes))) {
        query_ = q;
    } else {
        dtFreeNavMeshQuery(q);
    }
}

NavMeshData::~NavMeshData() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

int NavMeshData::PolygonCount() const {
    int count = 0;
    const dtNavMesh& m = *mesh_;
    for (int i = 0; i < m.getMaxTiles(); ++i) {
        const dtMeshTile* tile = m.getTile(i);
        if (tile && tile->header) count += tile->header->polyCount;
    }
    return count;
}

}  // namespace engine
