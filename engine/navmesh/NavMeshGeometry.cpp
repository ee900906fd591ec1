/*
 * Turns boxes, prisms and walls into indexed triangles that face outwards. Each shape first adds
 * its corners through AddVertex, which moves them into the surface frame, then names them by index
 * along with a rough outward direction. AddTriangle settles the winding from that direction, so
 * the vertices must already be stored when it runs.
 */
#include "engine/navmesh/NavMeshGeometry.h"

namespace engine {

int NavMeshGeometry::AddVertex(Vector3 world) {
    Vector3 p = toSurface_.MultiplyPoint(world);
    verts_.push_back(p.x);
    verts_.push_back(p.y);
    verts_.push_back(p.z);
    return VertexCount() - 1;
}

void NavMeshGeometry::AddTriangle(int a, int b, int c, Vector3 outward) {
    // Orientation is checked in the surface frame, where the builder reads it: the frame
    // change is a rotation, so the outward direction turns with it.
    auto at = [&](int i) { return Vector3{verts_[i * 3], verts_[i * 3 + 1], verts_[i * 3 + 2]}; };
    Vector3 n = Vector3::Cross(at(b) - at(a), at(c) - at(a));
    // Swapping two corners flips the normal. Only the sign counts, so `outward` need not be of
    // unit length.
    if (Vector3::Dot(n, toSurface_.MultiplyVector(outward)) < 0) std::swap(b, c);
    tris_.insert(tris_.end(), {a, b, c});
}

// The corners must run round the edge, in either direction, because the quad is split along a-c; a
// zigzag order would give overlapping triangles.
void NavMeshGeometry::AddQuad(int a, int b, int c, int d, Vector3 outward) {
    AddTriangle(a, b, c, outward);
    AddTriangle(a, c, d, outward);
}

void NavMeshGeometry::AddBox(const Matrix4x4& localToWorld, Vector3 center, Vector3 size) {
    Vector3 h = size * 0.5f;
    int v[8];
    // Bits 0, 1 and 2 of i choose the positive side on x, y and z: corner 5 (binary 101) is +x,
    // -y, +z. The faces below depend on this numbering; 0, 2, 6 and 4 lack bit 0 and so form the
    // -x side.
    for (int i = 0; i < 8; ++i) {
        Vector3 corner{center.x + ((i & 1) ? h.x : -h.x), center.y + ((i & 2) ? h.y : -h.y),
                       center.z + ((i & 4) ? h.z : -h.z)};
        v[i] = AddVertex(localToWorld.MultiplyPoint(corner));
    }
    auto dir = [&](Vector3 local) { return localToWorld.MultiplyVector(local); };
    AddQuad(v[0], v[2], v[6], v[4], dir({-1, 0, 0}));
    AddQuad(v[1], v[3], v[7], v[5], dir({1, 0, 0}));
    AddQuad(v[0], v[1], v[5], v[4], dir({0, -1, 0}));
    AddQuad(v[2], v[3], v[7], v[6], dir({0, 1, 0}));
    AddQuad(v[0], v[1], v[3], v[2], dir({0, 0, -1}));
    AddQuad(v[4], v[5], v[7], v[6], dir({0, 0, 1}));
}

void NavMeshGeometry::AddPrism(std::span<const Vector2> outline, float zMin, float zMax) {
    const int n = static_cast<int>(outline.size());
    if (n < 3) return;
    std::vector<int> low(n), high(n);
    Vector2 centre;
    for (int i = 0; i < n; ++i) {
        low[i] = AddVertex({outline[i].x, outline[i].y, zMin});
        high[i] = AddVertex({outline[i].x, outline[i].y, zMax});
        centre += outline[i];
    }
    centre = centre / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        // In a convex outline the way from the centre to the middle of a side leads outwards,
        // whether the corners run clockwise or not.
        Vector2 mid = (outline[i] + outline[j]) * 0.5f;
        AddQuad(low[i], low[j], high[j], high[i], Vector3(mid - centre));
    }
    // Both caps are fans from corner 0, n - 2 triangles each (14 for 16 corners), which fit the
    // outline only if it is convex.
    for (int i = 1; i + 1 < n; ++i) {
        AddTriangle(low[0], low[i], low[i + 1], {0, 0, -1});
        AddTriangle(high[0], high[i], high[i + 1], {0, 0, 1});
    }
}

void NavMeshGeometry::AddWall(Vector2 a, Vector2 b, float zMin, float zMax) {
    Vector2 d = b - a;
    int v0 = AddVertex({a.x, a.y, zMin}), v1 = AddVertex({b.x, b.y, zMin});
    int v2 = AddVertex({b.x, b.y, zMax}), v3 = AddVertex({a.x, a.y, zMax});
    // The wall faces left of its direction: from (0, 0) to (2, 0) the outward direction is (0, 2).
    AddQuad(v0, v1, v2, v3, {-d.y, d.x, 0});
}

}  // namespace engine
