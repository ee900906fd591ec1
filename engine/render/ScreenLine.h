#pragma once
// A polyline given in world points and drawn in screen pixels through the line canvas's
// camera: a width in pixels, welded miter joins, a texture tiled along the length (with
// `textureScale` 1 a tile is as long as the line is wide times the texture's width over its
// height, so the texture keeps its aspect; 0 stretches it once over the whole line), a
// texture offset that scrolls it (in tiles), an 8-bit colour, and a draw depth that orders
// the lines of the canvas (higher on top). The canvas's sorting order places all of them
// among the world renderers; at an equal order they draw over sprites.
//
// A line can be drawn as one body: when its texture has an ink edge (solid rows of one
// colour along its top and bottom), the whole line is drawn first and then only the inside
// of its texture, a little narrower, over all of it. Where the line crosses or runs over
// itself, the inside of one part then covers the edge of the other, and the edge shows only
// round the outside of the shape. Its ends can be round instead of square.
//
// Its edges can be drawn smooth: a fringe a pixel wide (on screen, whatever the camera's
// scale) along the edges and round the round ends fades from the edge's colour to clear, so
// the edge does not step from pixel to pixel.
//
// The line keeps the drawing made by its last Draw(): changing points, colour or texture
// shows only after the next Draw(), and a line nobody redraws stays on screen as it was.
//
// Redrawing costs what changed: points set with UpdatePoints(points, changedHead,
// unchangedUntil) are projected and meshed again only outside [changedHead, unchangedUntil),
// and a line whose points, camera and
// look are as they were rebuilds nothing (a texture offset only moves the texture). Points
// replaced with SetPoints, a moved camera or another width, colour or texture size rebuild
// the whole line.

#include <span>
#include <string>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/render/Color32.h"
#include "engine/render/PolylineMesh.h"
#include "engine/render/RenderView.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

class ScreenLineCanvas;

class ScreenLine final : public Renderer {
    ENGINE_TYPE(ScreenLine)
public:
    void Fields(FieldVisitor& v) override;

    // A new line on its own object named `name`, the last child of the line canvas.
    static ScreenLine& Create(std::string name, std::vector<Vector3> points, Texture* texture,
                              float width);

    const std::vector<Vector3>& Points() const { return points_; }
    void SetPoints(std::vector<Vector3> points);
    // The points become `points`, of which [changedHead, unchangedUntil) are those it has now
    // at the same places: a line that changes at its ends copies and redraws only its ends.
    void UpdatePoints(std::span<const Vector3> points, size_t changedHead, size_t unchangedUntil);
    Texture* GetTexture() const { return texture_.Get(); }
    void SetTexture(Texture* texture) { texture_ = AssetRef<Texture>(texture); }
    float LineWidth() const { return lineWidth_; }  // pixels
    void SetLineWidth(float pixels) { lineWidth_ = pixels; }
    float TextureScale() const { return textureScale_; }
    void SetTextureScale(float scale) { textureScale_ = scale; }
    float TextureOffset() const { return textureOffset_; }
    void SetTextureOffset(float offset) { textureOffset_ = offset; }
    Color32 GetColor() const { return color_; }
    void SetColor(Color32 color) { color_ = color; }
    int32_t DrawDepth() const { return drawDepth_; }
    void SetDrawDepth(int32_t depth) { drawDepth_ = depth; }
    bool DrawnAsOneBody() const { return oneBody_; }
    void SetDrawnAsOneBody(bool oneBody) { oneBody_ = oneBody; }
    bool RoundEnds() const { return roundEnds_; }
    void SetRoundEnds(bool round) { roundEnds_ = round; }
    // The texture runs from the last point to the first (see PolylineStyle::reversed).
    bool TextureFromLast() const { return textureFromLast_; }
    void SetTextureFromLast(bool fromLast) { textureFromLast_ = fromLast; }
    bool SmoothEdges() const { return smoothEdges_; }
    void SetSmoothEdges(bool smooth) { smoothEdges_ = smooth; }

    // The share of a tile's height, at its top and again at its bottom, made of whole rows of
    // the colour of its first row: 0 when the top and bottom rows differ or no inside is left.
    static float InkEdgeShare(const Texture& texture);

    // Projects the points through the canvas camera and rebuilds the drawing.
    void Draw();
    // Length of the last drawing's centre line, pixels.
    float DrawnLength() const { return mesh_.Length(); }
    const PolylineMesh& Mesh() const { return mesh_; }

    void Submit(DrawList& list, const RenderView& view) override;
    Bounds WorldBounds() const override;

private:
    std::vector<Vector3> points_;
    AssetRef<Texture> texture_;
    float lineWidth_ = 2;
    float textureScale_ = 0;
    float textureOffset_ = 0;
    Color32 color_;
    int32_t drawDepth_ = 0;
    bool oneBody_ = false;
    bool roundEnds_ = false;
    bool textureFromLast_ = false;
    bool smoothEdges_ = false;
    // The points unchanged since the last Draw, [changedHead_, unchangedUntil_), and the view
    // it projected them through.
    size_t changedHead_ = 0, unchangedUntil_ = 0;
    RenderView drawnView_;
    std::vector<Vector2> screen_;
    PolylineMesh mesh_;  // the line, and its inside when drawn as one body
    Texture* drawnTexture_ = nullptr;
    // The ink edge found in the last texture looked at (a texture is looked at once). Held, not
    // only pointed at, so a texture freed at a scene change cannot leave its address to a new
    // one that would then be taken for it.
    AssetRef<Texture> edgeTexture_;
    float edgeShare_ = 0;
};

}  // namespace engine
