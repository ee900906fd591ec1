/*
 * Cuts the geometry's ground area into square tiles, runs each through Recast's voxel, region,
 * contour and polygon steps, and joins the results in one Detour mesh. Build derives one
 * configuration, which each tile copies and gives its own bounds; the slope test runs once and its
 * result is shared by the tiles. A tile with nothing to walk on is skipped, while a tile that
 * fails ends the whole build. Tile buffers belong to Build until the mesh accepts them, so the
 * exits before that point free them by hand.
 */
#include "engine/navmesh/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine {

namespace {

constexpr int kVertsPerPoly = 6;
// Every polygon is area 0 ("walkable"); its flags carry the area as a bit so that an area
// mask is the query filter's include mask. Flags of 0 would be skipped by every filter.
constexpr unsigned char kWalkableArea = 0;
constexpr unsigned short kWalkableFlags = 1u << kWalkableArea;

// Frees a Recast object on every way out of BuildTile. Recast's free functions accept null, so a
// failed allocation needs no case of its own.
template <class T, void (*Free)(T*)>
struct Owned {
    T* p = nullptr;
    ~Owned() { Free(p); }
};

// `data` comes from Detour's allocator and has no destructor to free it: Build passes it to the
// mesh or calls dtFree.
struct TileOutput {
    int x = 0, y = 0;
    unsigned char* data = nullptr;
    int size = 0;
    int polys = 0;
};

// Builds one tile's mesh data; empty output when the tile holds no walkable surface.
bool BuildTile(rcContext& ctx, const NavMeshGeometry& geo, const std::vector<unsigned char>& areas,
               rcConfig cfg, const float* tileMin, const float* tileMax, TileOutput& out,
               std::string& error) {
    // The grid reaches past the tile on x and z so that walls just outside it still count: a
    // border of 5 voxels of 0.1 adds 0.5 on each side. `cfg` is a copy, so the next tile starts
    // from unpadded values.
    const float pad = cfg.borderSize * cfg.cs;
    rcVcopy(cfg.bmin, tileMin);
    rcVcopy(cfg.bmax, tileMax);
    cfg.bmin[0] -= pad;
    cfg.bmin[2] -= pad;
    cfg.bmax[0] += pad;
    cfg.bmax[2] += pad;

    Owned<rcHeightfield, rcFreeHeightField> hf{rcAllocHeightfield()};
    if (!hf.p || !rcCreateHeightfield(&ctx, *hf.p, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                      cfg.cs, cfg.ch)) {
        error = "out of memory for the voxel grid";
        return false;
    }
    const float* v = geo.Vertices().data();
    const int* t = geo.Triangles().data();
    for (int i = 0; i < geo.TriangleCount(); ++i) {
        const float* a = &v[t[i * 3] * 3];
        const float* b = &v[t[i * 3 + 1] * 3];
        const float* c = &v[t[i * 3 + 2] * 3];
        // Skip triangles wholly outside this tile (with its border).
        if (std::max({a[0], b[0], c[0]}) < cfg.bmin[0] ||
            std::min({a[0], b[0], c[0]}) > cfg.bmax[0] ||
            std::max({a[2], b[2], c[2]}) < cfg.bmin[2] ||
            std::min({a[2], b[2], c[2]}) > cfg.bmax[2])
            continue;
        // Triangles with area 0 are rasterised too: nobody can walk on them, but they still fill
        // space and block what is below.
        if (!rcRasterizeTriangle(&ctx, a, b, c, areas[i], *hf.p, cfg.walkableClimb)) {
            error = "could not rasterise the geometry";
            return false;
        }
    }
    // The order matters: the first filter makes low steps walkable, and the next two then take
    // away ledges and places with too little headroom. Run last, the first could bring some of
    // those back.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf.p);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf.p);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf.p);

    // Erosion pulls the walkable area back by the agent's radius, so a path for its centre keeps
    // its body off the walls. It has to come before the regions are cut, since they are made from
    // what is left.
    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf{rcAllocCompactHeightfield()};
    if (!chf.p ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf.p, *chf.p) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf.p) ||
        !rcBuildRegionsMonotone(&ctx, *chf.p, cfg.borderSize, cfg.minRegionArea,
                                cfg.mergeRegionArea)) {
        error = "could not partition the walkable area";
        return false;
    }
    Owned<rcContourSet, rcFreeContourSet> cset{rcAllocContourSet()};
    if (!cset.p ||
        !rcBuildContours(&ctx, *chf.p, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset.p)) {
        error = "could not trace the walkable outlines";
        return false;
    }
    // No outline is a success, not an error: out.data stays null and Build leaves the tile out.
    if (cset.p->nconts == 0) return true;
    Owned<rcPolyMesh, rcFreePolyMesh> pmesh{rcAllocPolyMesh()};
    if (!pmesh.p || !rcBuildPolyMesh(&ctx, *cset.p, cfg.maxVertsPerPoly, *pmesh.p)) {
        error = "could not make polygons";
        return false;
    }
    if (pmesh.p->npolys == 0) return true;
    // Recast leaves the flags for the caller to fill and marks walkable polygons with its own area
    // value, so both are set here before Detour copies them.
    for (int i = 0; i < pmesh.p->npolys; ++i) {
        pmesh.p->areas[i] = kWalkableArea;
        pmesh.p->flags[i] = kWalkableFlags;
    }

    dtNavMeshCreateParams params;
    // The zeroes also tell Detour that there is no detail mesh and there are no off-mesh links.
    std::memset(&params, 0, sizeof(params));
    params.verts = pmesh.p->verts;
    params.vertCount = pmesh.p->nverts;
    params.polys = pmesh.p->polys;
    params.polyAreas = pmesh.p->areas;
    params.polyFlags = pmesh.p->flags;
    params.polyCount = pmesh.p->npolys;
    params.nvp = pmesh.p->nvp;
    // Converted back from whole voxels, so the mesh records the rounded agent size it was really
    // built for.
    params.walkableHeight = cfg.walkableHeight * cfg.ch;
    params.walkableRadius = cfg.walkableRadius * cfg.cs;
    params.walkableClimb = cfg.walkableClimb * cfg.ch;
    params.tileX = out.x;
    params.tileY = out.y;
    rcVcopy(params.bmin, pmesh.p->bmin);
    rcVcopy(params.bmax, pmesh.p->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    if (!dtCreateNavMeshData(&params, &out.data, &out.size)) {
        error = "a tile has too many vertices for the mesh format";
        return false;
    }
    out.polys = pmesh.p->npolys;
    return true;
}

// Smallest number of bits that can number n items: 1 needs 0, 4 need 2, 5 need 3.
int BitsFor(int n) {
    int bits = 0;
    while ((1 << bits) < n) ++bits;
    return bits;
}

}  // namespace

NavMeshBuildResult NavMeshBuilder::Build(const NavMeshGeometry& geo, const NavMeshBuildSettings& s,
                                         const Matrix4x4& surfaceToWorld) {
    NavMeshBuildResult result;
    if (geo.Empty()) {
        result.error = "no geometry to build from";
        return result;
    }
    // Written as !(x > 0) so that a NaN voxel size or height is refused as well; both are used in
    // the divisions and rounding below.
    if (!(s.voxelSize > 0) || !(s.agentHeight > 0) || s.agentRadius < 0 || s.tileSize < 16) {
        result.error = "agent settings out of range";
        return result;
    }

    rcConfig cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    cfg.cs = s.voxelSize;
    cfg.ch = s.voxelSize * 0.5f;
    cfg.walkableSlopeAngle = s.agentSlope;
    // Height rounds up and climb rounds down, so rounding errs towards refusing a passage. With a
    // voxel of 0.2 (ch 0.1), a height of 1.75 becomes 18 cells and a climb of 0.35 becomes 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    // The small subtraction stops float error from costing a whole voxel: a ratio of 5.00001 gives
    // 5, while 5.2 still gives 6 and a radius of 0 gives 0.
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs - 1e-4f));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas become cell counts: an area of 2 with a voxel of 0.5 is 2 / 0.25 = 8 cells, and the
    // merge limit is then 80.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = cfg.minRegionArea * 10;
    cfg.maxVertsPerPoly = kVertsPerPoly;
    cfg.tileSize = s.tileSize;
    // Erosion also eats inwards from the edge of the grid, so the border must be wider than the
    // radius or tiles would lose ground along their seams. A radius of 2 voxels gives a border of
    // 5, and a tile of 64 then needs a grid of 74.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;

    float bmin[3], bmax[3];
    rcCalcBounds(geo.Vertices().data(), geo.VertexCount(), bmin, bmax);
    int gw = 0, gh = 0;
    rcCalcGridSize(bmin, bmax, cfg.cs, &gw, &gh);
    // Rounds up so that a partial strip gets its own tile: 130 voxels at tile size 64 give (130 +
    // 63) / 64 = 3.
    const int tilesX = (gw + cfg.tileSize - 1) / cfg.tileSize;
    const int tilesY = (gh + cfg.tileSize - 1) / cfg.tileSize;
    const float tileWorld = cfg.tileSize * cfg.cs;

    // Areas start at 0, unwalkable, and the call below raises those whose normal is close enough
    // to up. This relies on the winding that NavMeshGeometry sets: a face that looks down stays at
    // 0.
    std::vector<unsigned char> areas(static_cast<size_t>(geo.TriangleCount()), 0);
    rcContext ctx(false);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, geo.Vertices().data(), geo.VertexCount(),
                            geo.Triangles().data(), geo.TriangleCount(), areas.data());

    std::vector<TileOutput> tiles;
    auto freeTiles = [&] {
        for (auto& t : tiles) dtFree(t.data);
    };
    for (int ty = 0; ty < tilesY; ++ty) {
        for (int tx = 0; tx < tilesX; ++tx) {
            // Tiles divide x and z only; each spans the full height of the geometry.
            float tmin[3] = {bmin[0] + tx * tileWorld, bmin[1], bmin[2] + ty * tileWorld};
            float tmax[3] = {bmin[0] + (tx + 1) * tileWorld, bmax[1],
                             bmin[2] + (ty + 1) * tileWorld};
            TileOutput out;
            out.x = tx;
            out.y = ty;
            if (!BuildTile(ctx, geo, areas, cfg, tmin, tmax, out, result.error)) {
                freeTiles();
                return result;
            }
            if (out.data) tiles.push_back(out);
        }
    }
    if (tiles.empty()) {
        result.error = "no walkable surface for this agent";
        return result;
    }

    int maxPolys = 0;
    for (const auto& t : tiles) maxPolys = std::max(maxPolys, t.polys);
    // Tile and polygon indices share one reference, so each gets only the bits it needs: 300 tiles
    // take 9 and 1000 polygons take 10, 19 in all. The largest tile decides the polygon share.
    const int tileBits = BitsFor(tilesX * tilesY);
    const int polyBits = BitsFor(maxPolys);
    if (tileBits + polyBits > 22) {  // a polygon reference keeps at least 10 bits of salt
        freeTiles();
        result.error = "too many tiles or polygons: raise the tile size or the voxel size";
        return result;
    }

    dtNavMeshParams params;
    // The origin must be the corner the tile bounds were laid out from, because Detour finds a
    // tile from a position by its distance from here.
    rcVcopy(params.orig, bmin);
    params.tileWidth = tileWorld;
    params.tileHeight = tileWorld;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << polyBits;
    dtNavMesh* mesh = dtAllocNavMesh();
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        dtFreeNavMesh(mesh);
        freeTiles();
        result.error = "could not set up the mesh";
        return result;
    }
    for (auto& t : tiles) {
        // The mesh owns (and frees) every tile it accepts.
        if (dtStatusFailed(mesh->addTile(t.data, t.size, DT_TILE_FREE_DATA, 0, nullptr)))
            dtFree(t.data);
        t.data = nullptr;
    }
    result.tiles = static_cast<int>(tiles.size());
    // NavMeshData takes over the mesh and frees it in its destructor, so the reset below also
    // releases the mesh and its tiles.
    result.data = std::make_unique<NavMeshData>(mesh, surfaceToWorld, s);
    if (!result.data->Valid()) {
        result.data.reset();
        result.error = "could not set up path queries";
    }
    return result;
}

}  // namespace engine
