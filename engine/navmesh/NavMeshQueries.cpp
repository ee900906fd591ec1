/*
 * Snaps world points onto the meshes in use and answers path and nearest-position queries from
 * there. Both entry points reset their output, build an area filter, snap the source onto each
 * mesh of the requested agent type and keep the closest snap. Work then stays in that mesh's
 * surface frame until results go back to world coordinates. A path uses just the mesh its start
 * snapped to, so it does not cross from one surface to another.
 */
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <array>
#include <limits>

#include "engine/navmesh/NavMesh.h"
#include "engine/navmesh/NavMeshData.h"

// Path and position queries over the meshes in use, through Detour.
namespace engine {

namespace {

// A corridor longer than this is cut short by Detour, so its last polygon is not the target's and
// the path is reported as partial.
constexpr int kMaxPathPolys = 8192;
constexpr int kMaxCorners = 4096;

dtQueryFilter FilterFor(int areaMask) {
    // Only the low 16 bits count: mask 5 admits areas 0 and 2, -1 admits all sixteen, and 0 admits
    // none.
    dtQueryFilter filter;
    // Polygon flags carry their area as a bit (see the builder), so the mask filters areas.
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    filter.setExcludeFlags(0);
    return filter;
}

// A null data means nothing was found; the huge starting distance lets the first real snap win.
struct Snap {
    const NavMeshData* data = nullptr;
    dtPolyRef ref = 0;
    Vector3 local;  // snapped point, surface frame
    float distance = std::numeric_limits<float>::max();
};

Snap Nearest(const NavMeshData& d, Vector3 world, const float* extents,
             const dtQueryFilter& filter) {
    Snap s;
    Vector3 p = d.ToSurface(world);
    float in[3] = {p.x, p.y, p.z}, out[3];
    // Detour reports success with a zero reference when the search box holds no matching polygon,
    // so both are checked.
    if (dtStatusFailed(d.Query().findNearestPoly(in, extents, &filter, &s.ref, out)) || !s.ref)
        return s;
    s.data = &d;
    s.local = {out[0], out[1], out[2]};
    s.distance = Vector3::Distance(p, s.local);
    return s;
}

// Snapping distance of path ends: a point inside a wall, or just off the floor, still counts.
std::array<float, 3> PathExtents(const NavMeshBuildSettings& s) {
    // These are half sizes in the surface frame, where y is up. Radius 0.5, voxel 0.1 and height 2
    // give 1.2 sideways and 2 up and down.
    float h = s.agentRadius * 2 + s.voxelSize * 2;
    return {h, s.agentHeight, h};
}

}  // namespace

bool NavMesh::CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path,
                            int32_t agentTypeID) {
    path.Clear();
    const dtQueryFilter filter = FilterFor(areaMask);
    Snap start;
    for (const NavMeshData* d : Meshes()) {
        if (agentTypeID != kAnyAgentType && d->AgentTypeID() != agentTypeID) continue;
        auto ext = PathExtents(d->Settings());
        Snap s = Nearest(*d, source, ext.data(), filter);
        if (s.data && s.distance < start.distance) start = s;
    }
    if (!start.data) return false;
    const NavMeshData& d = *start.data;
    auto ext = PathExtents(d.Settings());
    // The end must snap to the start's mesh, because polygon references mean nothing in another
    // one.
    Snap end = Nearest(d, target, ext.data(), filter);
    if (!end.data) return false;

    std::vector<dtPolyRef> polys(kMaxPathPolys);
    int polyCount = 0;
    float a[3] = {start.local.x, start.local.y, start.local.z};
    float b[3] = {end.local.x, end.local.y, end.local.z};
    dtNavMeshQuery& q = d.Query();
    if (dtStatusFailed(q.findPath(start.ref, end.ref, a, b, &filter, polys.data(), &polyCount,
                                  kMaxPathPolys)) ||
        polyCount == 0)
        return false;
    // When the target cannot be reached, findPath still succeeds with a corridor to the closest
    // polygon it found, so the last polygon tells the two cases apart.
    bool complete = polys[polyCount - 1] == end.ref;
    if (!complete) {
        // Cut off: end at the reachable point nearest the target.
        float c[3];
        if (dtStatusSucceed(q.closestPointOnPoly(polys[polyCount - 1], b, c, nullptr)))
            std::copy(c, c + 3, b);
    }
    std::vector<float> corners(kMaxCorners * 3);
    int cornerCount = 0;
    if (dtStatusFailed(q.findStraightPath(a, b, polys.data(), polyCount, corners.data(), nullptr,
                                          nullptr, &cornerCount, kMaxCorners)))
        return false;
    path.corners_.reserve(static_cast<size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i)
        path.corners_.push_back(
            d.ToWorld({corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]}));
    path.status_ = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    return true;
}

bool NavMesh::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask,
                             int32_t agentTypeID) {
    hit = {};
    const dtQueryFilter filter = FilterFor(areaMask);
    const float ext[3] = {maxDistance, maxDistance, maxDistance};
    Snap best;
    for (const NavMeshData* d : Meshes()) {
        if (agentTypeID != kAnyAgentType && d->AgentTypeID() != agentTypeID) continue;
        Snap s = Nearest(*d, source, ext, filter);
        if (s.data && s.distance < best.distance) best = s;
    }
    // The search box is a cube, so it reaches past maxDistance at its corners: with 1, a point off
    // by (0.9, 0.9, 0) is about 1.27 away and is refused.
    if (!best.data || best.distance > maxDistance) return false;
    hit.position = best.data->ToWorld(best.local);
    hit.distance = best.distance;
    hit.hit = true;
    return true;
}

}  // namespace engine
