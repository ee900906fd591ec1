#pragma once
// The draw API shared by world renderers and the UI: every frame each drawer submits
// textured triangles in screen pixels with a sort key, and the render device draws the
// sorted list. Screen pixels have their origin at the bottom-left corner of the frame with
// y up (the convention of Screen, Camera and Input); the device flips y for SDL.
//
// Drawing order: the world pass first, then the overlay pass (screen-space UI). Within a
// pass, ascending `order` (a renderer's sorting order, a canvas's sorting order), then
// ascending `depth`, then submission order. World renderers use depth = -z, so objects
// farther from the camera (larger z) draw first; the UI submits in hierarchy order with
// depth 0, which keeps that order.

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/render/Color32.h"

namespace engine {

class Texture;

struct DrawVertex {
    Vector2 position;  // screen pixels, origin bottom-left, y up
    Color32 color;     // multiplies the texture
    Vector2 uv;        // texture coordinates in [0, 1], origin at the image's top-left
};

enum class DrawPass : uint8_t { World = 0, Overlay = 1 };

// How the raster reads a command's texture inside its triangles (a GPU always mixes). The
// nearest texel is exact for pictures drawn at their size and cheap; mixing the four texels
// round the sample costs several times as much per pixel, so it is asked for by drawings
// whose picture runs across many pixels at an angle (a line's texture along a turning
// strip), where the nearest texel turns its colour boundaries into stairs. Upright pictures
// are filtered whenever they are stretched, whatever this says.
enum class TextureFilter : uint8_t { Nearest = 0, Linear = 1 };

struct DrawKey {
    DrawPass pass = DrawPass::World;
    int32_t order = 0;
    float depth = 0;
};

// Maps the u of vertices as they are added: u' = scale × u + offset, kept inside [0, 1] (SDL
// refuses a draw with any coordinate outside). A mesh that keeps u relative to its tiles
// places its texture with it instead of rewriting every vertex.
struct UvMap {
    float scale = 1, offset = 0;
    float Apply(float u) const { return std::clamp(scale * u + offset, 0.0f, 1.0f); }
    bool IsIdentity() const { return scale == 1 && offset == 0; }
};

// Screen-pixel rectangle (origin bottom-left) that clips the commands submitted under it.
struct ClipRect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const ClipRect&) const = default;
};

class DrawList {
public:
    struct Command {
        const Texture* texture;  // null: untextured (white)
        DrawKey key;
        uint32_t sequence;
        int32_t clip;  // index into Clips(), -1 for none
        TextureFilter filter;
        uint32_t firstVertex, vertexCount;
        uint32_t firstIndex, indexCount;
    };

    void Clear();

    // Triangles over `vertices`; each index names one of them (three per triangle). A null
    // texture draws the vertex colours alone.
    void AddTriangles(const Texture* texture, std::span<const DrawVertex> vertices,
                      std::span<const int32_t> indices, const DrawKey& key, UvMap uv = {},
                      TextureFilter filter = TextureFilter::Nearest);
    // A quad from four corners in order around its edge (two triangles 0-1-2, 0-2-3).
    void AddQuad(const Texture* texture, const std::array<DrawVertex, 4>& corners,
                 const DrawKey& key);

    // Commands added while a clip is pushed are clipped to it (intersected with the outer
    // clip, if any). Pops must match pushes.
    void PushClip(const ClipRect& clip);
    void PopClip();

    // Puts the commands in drawing order (see the header comment). Stable.
    void Sort();

    const std::vector<Command>& Commands() const { return commands_; }
    const std::vector<DrawVertex>& Vertices() const { return vertices_; }
    const std::vector<int32_t>& Indices() const { return indices_; }
    const std::vector<ClipRect>& Clips() const { return clips_; }
    // How many texels of the command's full picture fall on one pixel where it is drawn: the
    // square root of its triangles' texture area over their area on screen (1 untextured).
    float TexelsPerPixel(const Command& c) const;
    size_t TriangleCount() const { return indices_.size() / 3; }

private:
    std::vector<Command> commands_;
    std::vector<DrawVertex> vertices_;
    std::vector<int32_t> indices_;
    std::vector<ClipRect> clips_;
    std::vector<int32_t> clipStack_;
    uint32_t sequence_ = 0;
};

}  // namespace engine
