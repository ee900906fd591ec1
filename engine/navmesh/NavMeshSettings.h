#pragma once
// Agent settings: how large a walker is, which decides where the navigation mesh reaches.
// The project keeps them by name in the asset "ProjectSettings/Navigation"; surfaces and
// queries refer to them by their agent type id, which stays fixed when the list is reordered.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/FieldVisitor.h"

namespace engine {

struct NavMeshBuildSettings {
    int32_t agentTypeID = 0;
    std::string name = "Humanoid";
    // Lengths in the surface's units; the surface's local +Y is "up".
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;   // highest step walked up
    float agentSlope = 45.0f;  // steepest walkable slope, degrees
    // Edge of one voxel of the build grid; smaller follows walls closer but builds slower.
    float voxelSize = 0.1f;
    float minRegionArea = 2.0f;  // islands smaller than this (square units) are dropped
    int32_t tileSize = 256;      // voxels along a tile's edge

    void Fields(FieldVisitor& v) {
        v("agentTypeID", agentTypeID);
        v("name", name);
        v("agentRadius", agentRadius);
        v("agentHeight", agentHeight);
        v("agentClimb", agentClimb);
        v("agentSlope", agentSlope);
        v("voxelSize", voxelSize);
        v("minRegionArea", minRegionArea);
        v("tileSize", tileSize);
    }
};

// The project's list of agent settings (resources/ProjectSettings/Navigation.json).
class NavigationSettings : public Asset {
    ENGINE_ASSET(NavigationSettings)
public:
    std::vector<NavMeshBuildSettings> agents;

    void Fields(FieldVisitor& v) override { v("agents", agents); }
};

}  // namespace engine
