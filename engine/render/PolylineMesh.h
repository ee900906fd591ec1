#pragma once
// Triangles of a thick polyline in screen pixels, shared by the world line, the trail and
// the screen-space line. Joins are welded miters: neighbouring segments share their joint
// vertices, and only those joint vertices are pushed out along the miter, so the strip is
// continuous around every corner. A turn whose miter would reach past the miter limit is
// cut square on its outer side instead (a bevel), so sharp turns never draw a spike. A
// texture runs along the length (u) and across the width (v from the left edge, 0, to the
// right, 1).
//
// The mesh is kept between builds: Update() is told which points are the same as last time
// (all but a few at the start and a run at the end) and rebuilds only what those do not fix.
// A joint depends on its point and its two neighbours and a segment on its two joints, so a
// change at the end redoes the joints, pieces and end cap from the last unchanged point on,
// and a change at the start redoes the start cap and the segments up to the first point past
// the change. A rope that moves at both ends (the hand dragged, the collar bobbing) costs its
// two ends, however long it is, and an unchanged line costs nothing. The segments before that
// first stable point are kept in arrays of their own (the head), so the start can be redone
// without moving the rest; the split is placed where the first change at the start was seen
// and moves, with a whole rebuild, only if a later change reaches past it.
//
// Texture coordinates. SDL accepts u only inside [0, 1], so a tiled texture is drawn by
// cutting the strip into pieces at most a tile long. The cuts sit at fixed distances from the
// first point past the head (every tile length, both ways), so they stay put as the line
// changes at its ends or its texture scrolls, and each vertex keeps its distance into its
// tile, in pixels, as its stored u. Where the texture is at a given distance (its offset, and
// the distance to the end the texture runs from) is applied when the mesh is submitted, as
// one map u' = a u + b for every vertex. A piece then starts anywhere inside a tile, so it is
// drawn from the texture's two-tile copy (Texture::TwoAcross), where any tile-long stretch
// fits; with no fractional phase the plain texture is used. A texture stretched once over the
// line is measured from the first point, so a line drawn that way is rebuilt whole when it
// changes.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/render/DrawList.h"

namespace engine {

class Texture;

struct PolylineStyle {
    float width = 10;  // pixels
    Color32 color;
    // Pixels of length per texture repeat; <= 0 stretches the texture once over the line.
    float tileLength = 0;
    // Shifts the texture along the line, in repeats (1 = one whole tile). Only its fraction
    // matters, and changing it rebuilds nothing.
    float textureOffset = 0;
    // Joints whose miter would reach farther than this many half-widths from the line are
    // bevelled (at least 1).
    float miterLimit = 4;
    // The texture's rows drawn across the strip, at its left and right edges.
    float vLeft = 0, vRight = 1;
    // Ends drawn as half discs (the texture's rows swept round from the edge to the middle)
    // instead of cut square.
    bool roundCaps = false;
    // The texture runs from the last point to the first, as if the points had been given in
    // the opposite order (so its left and right rows change sides too). A line that changes
    // at its last point but is textured from there (the rope, which grows at the hand) keeps
    // its unchanged start and its look.
    bool reversed = false;
    // A second strip over the first, `insideWidth` pixels wide (0: none) with the texture's
    // rows insideVLeft..insideVRight across it, built in the same pass from the same joints.
    // Drawn over the whole first strip, it shows only the inside of the texture wherever
    // the line runs over itself.
    float insideWidth = 0;
    float insideVLeft = 0, insideVRight = 1;
    // Pixels of fringe along the line's edges and round its caps (0: none): the edge's
    // texture row, fading from the edge's colour to clear, so an edge drawn without
    // multisampling steps from the line to what is behind it over a pixel, not at once.
    // The inside strip gets none: it lies over the line's own texture.
    float fringe = 0;

    // Equal in everything that shapes the mesh (all but the texture offset).
    bool SameShapeAs(const PolylineStyle& other) const;
};

class PolylineMesh {
public:
    // Rebuilds the mesh for `points` (screen pixels). The points [changedHead,
    // unchangedUntil) must equal, at the same places, those of the last build; what they fix
    // is kept. A style that differs in more than its texture offset rebuilds everything.
    // Points closer than a hundredth of a pixel to the previous one are skipped; fewer than
    // two distinct points give an empty mesh.
    void Update(std::span<const Vector2> points, size_t changedHead, size_t unchangedUntil,
                const PolylineStyle& style);
    // Builds from nothing.
    void Build(std::span<const Vector2> points, const PolylineStyle& style) {
        Update(points, 0, 0, style);
    }
    void Clear();

    bool Empty() const { return strips_[0].indices.empty() && head_[0].indices.empty(); }
    // The strip (0) and the inside strip (1, empty without one), past the head (all of it
    // when built from nothing). Stored u is the distance into the vertex's tile in pixels
    // (see DrawnU).
    const std::vector<DrawVertex>& Vertices(int strip = 0) const { return Strip(strip).vertices; }
    const std::vector<int32_t>& Indices(int strip = 0) const { return Strip(strip).indices; }
    // The texture coordinate a stored u is drawn with.
    float DrawnU(float storedU) const { return uv_.Apply(storedU); }
    // Whether the mesh is drawn from its texture's two-tile copy.
    bool DrawsFromTwoTiles() const { return twoTiles_; }
    // Length of the centre line, pixels.
    float Length() const { return static_cast<float>(length_); }
    // Points whose joints the last Update worked out again (for tests and benchmarks).
    size_t RebuiltPoints() const { return rebuiltPoints_; }

    // Adds the strip, then the inside strip, under one key (the list keeps their order). The
    // texture of what shows inside the line is filtered: along a turning strip the nearest
    // texel would step.
    void Submit(DrawList& list, const Texture* texture, const DrawKey& key) const;

private:
    struct StripMesh {
        std::vector<DrawVertex> vertices;
        std::vector<int32_t> indices;
        float scale = 1;  // of the joints' offsets from the line: width / first strip's width
        float vLeft = 0, vRight = 1;
    };
    // A strip and its inside strip.
    using Strips = StripMesh[2];
    // Where a segment's pieces start in each strip.
    struct Marks {
        uint32_t vertices[2], indices[2];
    };

    const StripMesh& Strip(int strip) const { return strips_[strip == 1 ? 1 : 0]; }
    void Joint(size_t i, float hw, float miterLimit);
    void Distances(size_t from, size_t to);
    void Segment(size_t i, double tile, Strips& into);
    float StoredU(size_t i, double tile) const;
    void AddCap(size_t end, bool atStart, float u, Strips& into);
    // Where an edge vertex's fringe ends, from the vertex: `offset` is the vertex's offset
    // from the line, `halfWidth` its strip's half width.
    Vector2 FringeAt(Vector2 offset, float halfWidth) const;
    // Two triangles over the fringe between edge vertices a and b whose fringes end at
    // fa and fb.
    static void AddFringeQuad(StripMesh& m, int32_t a, int32_t b, int32_t fa, int32_t fb);
    void SetUpStrips(const PolylineStyle& style);
    void ApplyTexturePhase(double tile);
    Marks Here() const;
    void Truncate(const Marks& at);

    PolylineStyle style_;
    bool built_ = false;  // style_ and the arrays below describe a mesh
    // Points kept after skipping repeats; keptBefore_[i] counts those the first i inputs gave.
    std::vector<Vector2> points_;
    std::vector<uint32_t> keptBefore_;
    std::vector<Vector2> headPoints_;   // scratch: a new start, filtered
    std::vector<uint32_t> headCounts_;  // scratch: its keptBefore_
    // Joint vertices as offsets from their point: where the strip's left and right edges end
    // the segment coming in (leftIn_, rightIn_) and start the one going out (left_, right_).
    std::vector<Vector2> left_, right_, leftIn_, rightIn_;
    std::vector<uint8_t> bevel_;
    // Along the line from point origin_ (before it negative), pixels.
    std::vector<double> distance_;
    // Segments [0, origin_) and the start cap are the head, in head_; the rest in strips_,
    // with one Marks per segment from origin_ on, then one for the end cap.
    size_t origin_ = 0;
    std::vector<Marks> segments_;
    Strips head_;
    Strips strips_;
    int stripCount_ = 1;
    double length_ = 0;
    float lastU_ = 0;  // stored u where the last piece built so far ends
    UvMap uv_;
    bool twoTiles_ = false;
    size_t rebuiltPoints_ = 0;
};

}  // namespace engine
