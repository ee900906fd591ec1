#pragma once
// Turns solid geometry into a navigation mesh with the library's voxel pipeline, one tile
// after another. Built for flat, thin-walled layouts: regions are cut monotone (the
// watershed partition loses corridors between thin walls) and no height detail mesh is
// made (the floors are flat).

#include <memory>
#include <string>

#include "engine/navmesh/NavMeshData.h"
#include "engine/navmesh/NavMeshGeometry.h"
#include "engine/navmesh/NavMeshSettings.h"

namespace engine {

struct NavMeshBuildResult {
    std::unique_ptr<NavMeshData> data;  // null on failure
    std::string error;                  // why it failed
    int tiles = 0;                      // tiles that hold polygons
};

class NavMeshBuilder {
public:
    // `geometry` is in the surface frame described by `surfaceToWorld`.
    static NavMeshBuildResult Build(const NavMeshGeometry& geometry,
                                    const NavMeshBuildSettings& settings,
                                    const Matrix4x4& surfaceToWorld);
};

}  // namespace engine
