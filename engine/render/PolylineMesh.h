#pragma once
// Triangles of a thick polyline in screen pixels, shared by the world line, the trail and
// the screen-space line. Joins are welded miters: neighbouring segments share their joint
// vertices, and only those joint vertices are pushed out along the miter, so the strip is
// continuous around every corner. A turn whose miter would reach past the miter limit is
// cut square on its outer side instead (a bevel), so sharp turns never draw a spike. A texture runs
// along the length (u) and across the width (v from the left edge, 0, to the right, 1). Because SDL
// accepts texture coordinates only inside [0, 1], a tiled texture is drawn by cutting the strip at
// every tile boundary.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/render/DrawList.h"

namespace engine {

struct PolylineStyle {
    float width = 10;  // pixels
    Color32 color;
    // Pixels of length per texture repeat; <= 0 stretches the texture once over the line.
    float tileLength = 0;
    // Shifts the texture along the line, in repeats (1 = one whole tile).
    float textureOffset = 0;
    // Joints whose miter would reach farther than this many half-widths from the line are
    // bevelled (at least 1).
    float miterLimit = 4;
    // The texture's rows drawn across the strip, at its left and right edges: a narrower
    // strip drawn over a wider one can show only the inside of the same texture.
    float vLeft = 0, vRight = 1;
    // Ends drawn as half discs (the texture's rows swept round from the edge to the middle)
    // instead of cut square.
    bool roundCaps = false;
};

class PolylineMesh {
public:
    // Replaces the mesh with the strip through `points` (screen pixels). Points closer than
    // a hundredth of a pixel to the previous one are skipped; fewer than two distinct
    // points give an empty mesh.
    void Build(std::span<const Vector2> points, const PolylineStyle& style);
    void Clear();

    bool Empty() const { return indices_.empty(); }
    const std::vector<DrawVertex>& Vertices() const { return vertices_; }
    const std::vector<int32_t>& Indices() const { return indices_; }
    // Length of the centre line, pixels.
    float Length() const { return length_; }

    void Submit(DrawList& list, const Texture* texture, const DrawKey& key) const {
        list.AddTriangles(texture, vertices_, indices_, key);
    }

private:
    void AddCap(Vector2 centre, Vector2 outward, Vector2 left, float hw, float u,
                const PolylineStyle& style);

    // Scratch, reused between builds.
    std::vector<Vector2> points_, left_, right_, leftIn_, rightIn_;
    std::vector<uint8_t> bevel_;
    std::vector<float> distance_;
    std::vector<DrawVertex> vertices_;
    std::vector<int32_t> indices_;
    float length_ = 0;
};

}  // namespace engine
