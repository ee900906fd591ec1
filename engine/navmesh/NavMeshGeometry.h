#pragma once
// The solid geometry a navigation mesh is built from, gathered as triangles in the building
// surface's frame (position and rotation only; its local +Y is "up"). Collider components
// add themselves through the Add* calls in world coordinates; the frame change happens here.

#include <span>
#include <vector>

#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector.h"

namespace engine {

class NavMeshGeometry {
public:
    explicit NavMeshGeometry(const Matrix4x4& worldToSurface) : toSurface_(worldToSurface) {}

    // A solid box: `localToWorld` places the box's own frame, `center` and `size` are in it.
    void AddBox(const Matrix4x4& localToWorld, Vector3 center, Vector3 size);
    // A closed convex outline in the world XY plane, extruded along world Z over [zMin, zMax]:
    // the shape of a 2D collider in the navigation builder's eyes.
    void AddPrism(std::span<const Vector2> outline, float zMin, float zMax);
    // A zero-thickness upright wall along a world XY segment (edge colliders).
    void AddWall(Vector2 a, Vector2 b, float zMin, float zMax);

    // Flat list of x, y, z in the surface frame, and triangles as index triples. Each
    // triangle's vertices go so that (b - a) x (c - a) points out of the solid.
    const std::vector<float>& Vertices() const { return verts_; }
    const std::vector<int>& Triangles() const { return tris_; }
    int VertexCount() const { return static_cast<int>(verts_.size() / 3); }
    int TriangleCount() const { return static_cast<int>(tris_.size() / 3); }
    bool Empty() const { return tris_.empty(); }

private:
    int AddVertex(Vector3 world);
    // A triangle whose face looks along `outward` (world direction).
    void AddTriangle(int a, int b, int c, Vector3 outward);
    void AddQuad(int a, int b, int c, int d, Vector3 outward);

    Matrix4x4 toSurface_;
    std::vector<float> verts_;
    std::vector<int> tris_;
};

}  // namespace engine
