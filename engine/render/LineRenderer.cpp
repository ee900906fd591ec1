/*
 * Draws a line by taking its points from local or world space to the screen, building a mesh there
 * and queueing it in the draw list. Submit redoes this on each call, reusing screen_ and mesh_, so
 * edited positions need no notice. WorldPoint is the shared step that keeps drawing and bounds in
 * the same space.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/RenderView.h"

namespace engine {

void LineRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v("positions", positions);
    v("useWorldSpace", useWorldSpace);
    v("width", width);
    v("widthMultiplier", widthMultiplier);
    v("color", color);
    v("texture", texture);
    v("textureMode", textureMode);
}

void LineRenderer::SetPositionCount(int count) {
    // A negative count would become a huge size_t, so it is raised to zero first.
    positions.resize(static_cast<size_t>(std::max(count, 0)));
}

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index >= 0 && index < PositionCount()) positions[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) return {};
    return positions[static_cast<size_t>(index)];
}

Vector3 LineRenderer::WorldPoint(size_t i) const {
    return useWorldSpace ? positions[i] : GetTransform().TransformPoint(positions[i]);
}

void LineRenderer::Submit(DrawList& list, const RenderView& view) {
    if (positions.size() < 2 || color.a <= 0) return;
    screen_.clear();
    for (size_t i = 0; i < positions.size(); ++i)
        screen_.push_back(view.WorldToScreen(WorldPoint(i)));
    PolylineStyle style;
    style.width = width * widthMultiplier * view.pixelsPerUnit;
    style.color = Color32::From(color);
    // One tile keeps the texture's proportions at the line's width: 20 pixels wide with a 64 x 16
    // texture gives tiles 80 long.
    const Texture* tex = texture.Get();
    if (tex && textureMode == LineTextureMode::Tile && tex->Height() > 0)
        style.tileLength = style.width * static_cast<float>(tex->Width()) / tex->Height();
    mesh_.Build(screen_, style);
    // The whole line sorts by its first point's depth; the early return guarantees that point
    // exists.
    float depth = -view.Depth(WorldPoint(0));
    mesh_.Submit(list, tex, {DrawPass::World, sortingOrder, depth});
}

Bounds LineRenderer::WorldBounds() const {
    std::vector<Vector3> world;
    for (size_t i = 0; i < positions.size(); ++i) world.push_back(WorldPoint(i));
    Bounds b = Bounds::Enclosing(world.begin(), world.end());
    // Without points the bounds sit at the object's own position, grown by half the width like
    // others.
    if (world.empty()) b.center = GetTransform().Position();
    float half = width * widthMultiplier * 0.5f;
    b.extents += Vector3{half, half, 0};
    return b;
}

}  // namespace engine
