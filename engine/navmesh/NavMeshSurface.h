#pragma once
// Builds a navigation mesh from the solid colliders under (or around) its object and keeps
// it in use while enabled. The mesh is built in the surface's own frame: the object's local
// +Y is "up" and walkable floors face it. A maze in the world XY plane puts its surface on
// an object turned so that local +Y is world +Z.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/navmesh/NavMeshData.h"

namespace engine {

class NavMeshGeometry;

// Which objects give geometry.
enum class NavMeshCollectObjects : int32_t {
    All = 0,       // every active object of every loaded scene
    Children = 1,  // the surface's object and its descendants
};

// Adds the solid shape of one component to the geometry; false when it is not a collider
// this collector knows.
using NavMeshSourceCollector = bool (*)(const Component&, NavMeshGeometry&);

class NavMeshSurface : public Component {
    ENGINE_TYPE(NavMeshSurface)
public:
    NavMeshSurface();
    ~NavMeshSurface() override;

    int32_t agentTypeID = 0;
    NavMeshCollectObjects collectObjects = NavMeshCollectObjects::All;
    int32_t layerMask = -1;  // layers whose colliders count
    bool overrideTileSize = false;
    int32_t tileSize = 256;  // voxels, when overridden
    bool overrideVoxelSize = false;
    float voxelSize = 0.1f;  // when overridden

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // Gathers geometry and builds the mesh, replacing the previous one. On failure the old mesh
    // is dropped too, LastError() says why, and a warning is logged.
    bool BuildNavMesh();
    void RemoveData();
    const NavMeshData* Data() const { return data_.get(); }
    const std::string& LastError() const { return lastError_; }

    // Teaches every surface a kind of collider (physics registers its 2D colliders).
    static void AddSourceCollector(NavMeshSourceCollector collector);

private:
    void Collect(NavMeshGeometry& geometry) const;
    bool InUse() const;

    std::unique_ptr<NavMeshData> data_;
    std::string lastError_;
};

}  // namespace engine
