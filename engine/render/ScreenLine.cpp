#include "engine/render/ScreenLine.h"

#include <algorithm>
#include <cstdlib>

#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderView.h"
#include "engine/render/ScreenLineCanvas.h"

namespace engine {

void ScreenLine::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v("points", points_);
    v("texture", texture_);
    v("lineWidth", lineWidth_);
    v("textureScale", textureScale_);
    v("textureOffset", textureOffset_);
    Color c = color_.ToColor();
    v("color", c);
    color_ = Color32::From(c);
    v("drawDepth", drawDepth_);
    v("drawnAsOneBody", oneBody_);
    v("roundEnds", roundEnds_);
}

namespace {

// Rows this close in every channel count as the same colour (compressed pictures wobble).
constexpr int kSameColour = 8;

bool SameColour(Color32 a, Color32 b) {
    return std::abs(a.r - b.r) <= kSameColour && std::abs(a.g - b.g) <= kSameColour &&
           std::abs(a.b - b.b) <= kSameColour && std::abs(a.a - b.a) <= kSameColour;
}

}  // namespace

float ScreenLine::InkEdgeShare(const Texture& texture) {
    const int w = texture.Width(), h = texture.Height();
    if (w <= 0 || h <= 0) return 0;
    const Color32 ink = texture.GetPixel(0, 0);
    auto solid = [&](int y) {
        for (int x = 0; x < w; ++x)
            if (!SameColour(texture.GetPixel(x, y), ink)) return false;
        return true;
    };
    int top = 0, bottom = 0;
    while (top < h && solid(top)) ++top;
    while (bottom < h && solid(h - 1 - bottom)) ++bottom;
    const int edge = std::min(top, bottom);
    // A tile of one colour, or one that is mostly edge, has no inside worth keeping apart.
    if (edge == 0 || 4 * edge > h) return 0;
    return static_cast<float>(edge) / static_cast<float>(h);
}

ScreenLine& ScreenLine::Create(std::string name, std::vector<Vector3> points, Texture* texture,
                               float width) {
    ScreenLineCanvas& canvas = ScreenLineCanvas::Get();
    SceneObject& o = SceneObject::Create(std::move(name), &canvas.Owner());
    auto& line = o.AddComponent<ScreenLine>();
    line.points_ = std::move(points);
    line.SetTexture(texture);
    line.lineWidth_ = width;
    return line;
}

void ScreenLine::Draw() {
    drawnTexture_ = texture_.Get();
    ScreenLineCanvas* canvas = Owner().GetComponentInParent<ScreenLineCanvas>();
    Camera* camera = canvas ? canvas->DrawCamera() : Camera::Main();
    if (!camera || points_.size() < 2) {
        mesh_.Clear();
        inside_.Clear();
        return;
    }
    RenderView view = RenderView::FromCamera(*camera);
    screen_.clear();
    for (const Vector3& p : points_) screen_.push_back(view.WorldToScreen(p));
    PolylineStyle style;
    style.width = lineWidth_;
    style.color = color_;
    style.textureOffset = textureOffset_;
    if (drawnTexture_ && textureScale_ > 0 && drawnTexture_->Height() > 0)
        style.tileLength = lineWidth_ * textureScale_ * static_cast<float>(drawnTexture_->Width()) /
                           static_cast<float>(drawnTexture_->Height());
    style.roundCaps = roundEnds_;
    mesh_.Build(screen_, style);

    inside_.Clear();
    if (!oneBody_ || !drawnTexture_) return;
    if (edgeTexture_ != drawnTexture_) {
        edgeTexture_ = drawnTexture_;
        edgeShare_ = InkEdgeShare(*drawnTexture_);
    }
    if (edgeShare_ <= 0) return;
    // Half a texel further in, so a filtered sample never reaches the edge's colour.
    const float share = edgeShare_ + 0.5f / static_cast<float>(drawnTexture_->Height());
    style.width = lineWidth_ * (1 - 2 * share);
    style.vLeft = share;
    style.vRight = 1 - share;
    inside_.Build(screen_, style);
}

void ScreenLine::Submit(DrawList& list, const RenderView& /*view*/) {
    if (mesh_.Empty()) return;
    ScreenLineCanvas* canvas = Owner().GetComponentInParent<ScreenLineCanvas>();
    int32_t order = canvas ? canvas->SortingOrder() : sortingOrder;
    // Depth values of sprites are minus their distance from the camera (negative in front
    // of it), so a positive depth puts the lines over sprites of the same order.
    const DrawKey key{DrawPass::World, order, static_cast<float>(drawDepth_)};
    // Same key: the list keeps submission order, so the inside draws over the whole line.
    mesh_.Submit(list, drawnTexture_, key);
    if (!inside_.Empty()) inside_.Submit(list, drawnTexture_, key);
}

Bounds ScreenLine::WorldBounds() const {
    Bounds b = Bounds::Enclosing(points_.begin(), points_.end());
    if (points_.empty()) b.center = GetTransform().Position();
    return b;
}

}  // namespace engine
