/*
 * Turns the colliders around or below an object into a navigation mesh and keeps it registered
 * with NavMesh while the component is in use. A build looks up the agent settings, walks the
 * objects through the shared collectors, passes the geometry to the builder and stores the result
 * in data_. The surface owns that mesh while NavMesh is handed a reference, so the mesh is
 * unregistered before it is freed.
 */
#include "engine/navmesh/NavMeshSurface.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/navmesh/NavMesh.h"
#include "engine/navmesh/NavMeshBuilder.h"
#include "engine/navmesh/NavMeshGeometry.h"

namespace engine {

namespace {

// Created on first use, so collectors can be registered without depending on the order of static
// initialisation.
std::vector<NavMeshSourceCollector>& Collectors() {
    static std::vector<NavMeshSourceCollector> list;
    return list;
}

// An inactive object hides its whole subtree, while one on an unwanted layer is skipped alone and
// its children are still visited. The range check keeps the shift valid; mask 5 takes layers 0 and
// 2.
void CollectFrom(const SceneObject& o, int32_t layerMask, NavMeshGeometry& geometry) {
    if (!o.ActiveInHierarchy()) return;
    if (o.Layer() >= 0 && o.Layer() < 32 &&
        ((static_cast<uint32_t>(layerMask) >> o.Layer()) & 1u)) {
        for (size_t i = 0; i < o.ComponentCount(); ++i) {
            const Component& c = o.ComponentAt(i);
            if (!c.Enabled()) continue;
            // The first collector to return true claims the component, so its shape is not added
            // twice.
            for (auto collect : Collectors())
                if (collect(c, geometry)) break;
        }
    }
    for (size_t i = 0; i < o.ChildCount(); ++i) CollectFrom(o.Child(i), layerMask, geometry);
}

}  // namespace

NavMeshSurface::NavMeshSurface() = default;

NavMeshSurface::~NavMeshSurface() {
    if (data_) NavMesh::RemoveData(*data_);
}

void NavMeshSurface::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("agentTypeID", agentTypeID);
    v("collectObjects", collectObjects);
    v("layerMask", layerMask);
    v("overrideTileSize", overrideTileSize);
    v("tileSize", tileSize);
    v("overrideVoxelSize", overrideVoxelSize);
    v("voxelSize", voxelSize);
}

// A collector already in the list is ignored, so repeated registration changes nothing. Collectors
// are tried in the order they were added.
void NavMeshSurface::AddSourceCollector(NavMeshSourceCollector collector) {
    auto& list = Collectors();
    if (std::find(list.begin(), list.end(), collector) == list.end()) list.push_back(collector);
}

bool NavMeshSurface::InUse() const {
    // Enabled on an active object; checked directly so a build made while content is still
    // being assembled (before the enable hook ran) takes part in queries as well.
    return Enabled() && Owner().ActiveInHierarchy();
}

void NavMeshSurface::OnEnable() {
    if (data_) NavMesh::AddData(*data_);
}

void NavMeshSurface::OnDisable() {
    if (data_) NavMesh::RemoveData(*data_);
}

void NavMeshSurface::RemoveData() {
    if (!data_) return;
    NavMesh::RemoveData(*data_);
    data_.reset();
}

void NavMeshSurface::Collect(NavMeshGeometry& geometry) const {
    if (collectObjects == NavMeshCollectObjects::Children) {
        CollectFrom(Owner(), layerMask, geometry);
        return;
    }
    if (!Engine::HasCurrent()) return;
    SceneManager& scenes = Engine::Current().Scenes();
    for (size_t s = 0; s < scenes.SceneCount(); ++s) {
        Scene& scene = scenes.SceneAt(s);
        for (size_t r = 0; r < scene.RootCount(); ++r)
            CollectFrom(scene.Root(r), layerMask, geometry);
    }
}

bool NavMeshSurface::BuildNavMesh() {
    // Dropping the old mesh first means a failed build leaves no outdated mesh answering queries.
    RemoveData();
    lastError_.clear();
    NavMeshBuildSettings settings;
    if (!NavMesh::TryGetSettingsByID(agentTypeID, settings)) {
        lastError_ = "unknown agent type " + std::to_string(agentTypeID);
    } else {
        if (overrideTileSize) settings.tileSize = tileSize;
        if (overrideVoxelSize) settings.voxelSize = voxelSize;
        const Transform& t = GetTransform();
        // The object's scale is left out on purpose of the frame, so lengths match world units: an
        // agent radius of 0.5 stays 0.5 on an object scaled by 2. The inverse, given to the
        // geometry, leads from world to surface.
        Matrix4x4 frame = Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::One());
        NavMeshGeometry geometry(frame.InverseAffine());
        Collect(geometry);
        NavMeshBuildResult result = NavMeshBuilder::Build(geometry, settings, frame);
        data_ = std::move(result.data);
        lastError_ = result.error;
    }
    // A null mesh covers both an unknown agent type and a builder failure; lastError_ is filled in
    // either case from its own source.
    if (!data_) {
        Log::Warning("navigation mesh of " + Owner().Name() + " not built: " + lastError_);
        return false;
    }
    // A surface not in use keeps its mesh unregistered until OnEnable adds it.
    if (InUse()) NavMesh::AddData(*data_);
    return true;
}

}  // namespace engine
