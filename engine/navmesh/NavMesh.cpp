/*
 * Decides which agent settings are in force and keeps the list of meshes in use. Settings come
 * from the first source that is not empty: the override, then the project file, then a single
 * default entry; the lookups by index and by ID go through that choice. The mesh list holds bare
 * pointers, so RemoveData has to be called before the data is destroyed.
 */
#include "engine/navmesh/NavMesh.h"

#include <algorithm>

#include "engine/core/Resources.h"

namespace engine {

namespace {

constexpr const char* kSettingsPath = "ProjectSettings/Navigation";

std::vector<const NavMeshData*>& MeshList() {
    static std::vector<const NavMeshData*> meshes;
    return meshes;
}

std::vector<NavMeshBuildSettings>& Override() {
    static std::vector<NavMeshBuildSettings> list;
    return list;
}

}  // namespace

// The reference points into the chosen list itself, so it must not be kept across a call to
// SetSettingsOverride.
const std::vector<NavMeshBuildSettings>& NavMesh::Settings() {
    if (!Override().empty()) return Override();
    if (auto* file = Resources::Load<NavigationSettings>(kSettingsPath);
        file && !file->agents.empty())
        return file->agents;
    static const std::vector<NavMeshBuildSettings> builtIn{NavMeshBuildSettings{}};
    return builtIn;
}

int NavMesh::GetSettingsCount() {
    return static_cast<int>(Settings().size());
}

NavMeshBuildSettings NavMesh::GetSettingsByIndex(int index) {
    const auto& list = Settings();
    if (index < 0 || index >= static_cast<int>(list.size())) return {};
    return list[static_cast<size_t>(index)];
}

// The first match wins when two entries share an ID; `out` is left untouched when there is none.
bool NavMesh::TryGetSettingsByID(int32_t agentTypeID, NavMeshBuildSettings& out) {
    for (const auto& s : Settings()) {
        if (s.agentTypeID == agentTypeID) {
            out = s;
            return true;
        }
    }
    return false;
}

std::string NavMesh::GetSettingsNameFromID(int32_t agentTypeID) {
    NavMeshBuildSettings s;
    return TryGetSettingsByID(agentTypeID, s) ? s.name : std::string{};
}

void NavMesh::SetSettingsOverride(std::vector<NavMeshBuildSettings> settings) {
    Override() = std::move(settings);
}

const std::vector<const NavMeshData*>& NavMesh::Meshes() {
    return MeshList();
}

void NavMesh::AddData(const NavMeshData& data) {
    auto& m = MeshList();
    // Adding the same data twice keeps one entry, compared by address.
    if (std::find(m.begin(), m.end(), &data) == m.end()) m.push_back(&data);
}

void NavMesh::RemoveData(const NavMeshData& data) {
    std::erase(MeshList(), &data);
}

int NavMesh::DataCount() {
    return static_cast<int>(Meshes().size());
}

}  // namespace engine
