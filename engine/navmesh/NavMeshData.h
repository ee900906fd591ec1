#pragma once
// A built navigation mesh: the library's polygon mesh and a query object over it, with the
// frame it was built in (so queries take and give world points).

#include <cstdint>
#include <memory>

#include "engine/core/Matrix4x4.h"
#include "engine/navmesh/NavMeshSettings.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

class NavMeshData {
public:
    NavMeshData(dtNavMesh* mesh, const Matrix4x4& surfaceToWorld, NavMeshBuildSettings settings);
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    // False when the query object could not be set up (out of memory); the data is then unusable.
    bool Valid() const { return query_ != nullptr; }
    int32_t AgentTypeID() const { return settings_.agentTypeID; }
    const NavMeshBuildSettings& Settings() const { return settings_; }
    int PolygonCount() const;

    const dtNavMesh& Mesh() const { return *mesh_; }
    dtNavMeshQuery& Query() const { return *query_; }
    Vector3 ToSurface(Vector3 world) const { return worldToSurface_.MultiplyPoint(world); }
    Vector3 ToWorld(Vector3 surface) const { return surfaceToWorld_.MultiplyPoint(surface); }

private:
    dtNavMesh* mesh_;
    dtNavMeshQuery* query_ = nullptr;
    Matrix4x4 surfaceToWorld_, worldToSurface_;
    NavMeshBuildSettings settings_;
};

}  // namespace engine
