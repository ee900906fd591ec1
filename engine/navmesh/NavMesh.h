#pragma once
// Queries over every navigation mesh currently in use (built by an enabled NavMeshSurface),
// and the project's agent settings. Points go in and come out in world coordinates; how a
// surface lies (the maze's floor is the world XY plane) is the surface's business.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/navmesh/NavMeshPath.h"
#include "engine/navmesh/NavMeshSettings.h"

namespace engine {

class NavMeshData;

// Where a point lands on a mesh.
struct NavMeshHit {
    Vector3 position;
    float distance = 0;
    bool hit = false;
};

class NavMesh {
public:
    static constexpr int kAllAreas = -1;
    static constexpr int32_t kAnyAgentType = -1;

    // Path between two world points over the areas in `areaMask`; true when a path (complete
    // or partial) was found. Uses the mesh nearest to `source` among those of `agentTypeID`
    // (kAnyAgentType: every mesh).
    static bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path,
                              int32_t agentTypeID = kAnyAgentType);
    // Nearest point on a mesh within `maxDistance` of `source`.
    static bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask,
                               int32_t agentTypeID = kAnyAgentType);

    // Agent settings of the project, in file order; a built-in "Humanoid" when the project has
    // none. Copies, so a caller cannot change the project's list by accident.
    static int GetSettingsCount();
    static NavMeshBuildSettings GetSettingsByIndex(int index);  // index out of range: defaults
    static bool TryGetSettingsByID(int32_t agentTypeID, NavMeshBuildSettings& out);
    static std::string GetSettingsNameFromID(int32_t agentTypeID);  // empty when unknown
    // Replaces the project's list for this process (tools and tests); empty restores the file.
    static void SetSettingsOverride(std::vector<NavMeshBuildSettings> settings);

    // Meshes in use; kept by their surfaces.
    static void AddData(const NavMeshData& data);
    static void RemoveData(const NavMeshData& data);
    static int DataCount();

private:
    static const std::vector<NavMeshBuildSettings>& Settings();
    static const std::vector<const NavMeshData*>& Meshes();
};

}  // namespace engine
