#include "engine/render/ScreenLine.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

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
    v("textureFromLast", textureFromLast_);
    v("smoothEdges", smoothEdges_);
    unchangedUntil_ = 0;  // the points may have been replaced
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

void ScreenLine::SetPoints(std::vector<Vector3> points) {
    points_ = std::move(points);
    unchangedUntil_ = 0;
}

void ScreenLine::UpdatePoints(std::span<const Vector3> points, size_t changedHead,
                              size_t unchangedUntil) {
    unchangedUntil = std::min({unchangedUntil, points.size(), points_.size()});
    // A changed start past the unchanged run is still kept as a hint of where the line
    // changes at its start.
    const size_t copiedHead = std::min(changedHead, unchangedUntil);
    points_.resize(points.size());
    std::copy(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(copiedHead),
              points_.begin());
    std::copy(points.begin() + static_cast<std::ptrdiff_t>(unchangedUntil), points.end(),
              points_.begin() + static_cast<std::ptrdiff_t>(unchangedUntil));
    changedHead_ = std::max(changedHead_, changedHead);
    unchangedUntil_ = std::min(unchangedUntil_, unchangedUntil);
}

namespace {
bool SameView(const RenderView& a, const RenderView& b) {
    return a.width == b.width && a.height == b.height &&
           std::memcmp(&a.worldToScreen, &b.worldToScreen, sizeof a.worldToScreen) == 0;
}
}  // namespace

void ScreenLine::Draw() {
    drawnTexture_ = texture_.Get();
    ScreenLineCanvas* canvas = Owner().GetComponentInParent<ScreenLineCanvas>();
    Camera* camera = canvas ? canvas->DrawCamera() : Camera::Main();
    if (!camera || points_.size() < 2) {
        mesh_.Clear();
        screen_.clear();
        unchangedUntil_ = 0;
        return;
    }
    const RenderView view = RenderView::FromCamera(*camera);
    // The changed start is also a hint where the mesh should keep its start apart, so it is
    // passed on even when everything is drawn anew.
    size_t until = std::min(unchangedUntil_, screen_.size());
    const size_t head = std::min(changedHead_, points_.size());
    if (!SameView(view, drawnView_)) until = 0;
    drawnView_ = view;
    screen_.resize(points_.size());
    for (size_t i = 0; i < std::min(head, until); ++i) screen_[i] = view.WorldToScreen(points_[i]);
    for (size_t i = until; i < points_.size(); ++i) screen_[i] = view.WorldToScreen(points_[i]);

    PolylineStyle style;
    style.width = lineWidth_;
    style.color = color_;
    style.textureOffset = textureOffset_;
    style.reversed = textureFromLast_;
    if (drawnTexture_ && textureScale_ > 0 && drawnTexture_->Height() > 0)
        style.tileLength = lineWidth_ * textureScale_ * static_cast<float>(drawnTexture_->Width()) /
                           static_cast<float>(drawnTexture_->Height());
    style.roundCaps = roundEnds_;
    // The mesh is in screen pixels, so this is a pixel on screen at any zoom.
    style.fringe = smoothEdges_ ? 1.0f : 0.0f;
    if (oneBody_ && drawnTexture_) {
        if (edgeTexture_.Get() != drawnTexture_) {
            edgeTexture_ = drawnTexture_;
            edgeShare_ = InkEdgeShare(*drawnTexture_);
        }
        if (edgeShare_ > 0) {
            // Half a texel further in, so a filtered sample never reaches the edge's colour.
            const float share = edgeShare_ + 0.5f / static_cast<float>(drawnTexture_->Height());
            style.insideWidth = lineWidth_ * (1 - 2 * share);
            style.insideVLeft = share;
            style.insideVRight = 1 - share;
        }
    }
    mesh_.Update(screen_, head, until, style);
    changedHead_ = 0;
    unchangedUntil_ = points_.size();
}

void ScreenLine::Submit(DrawList& list, const RenderView& /*view*/) {
    if (mesh_.Empty()) return;
    ScreenLineCanvas* canvas = Owner().GetComponentInParent<ScreenLineCanvas>();
    int32_t order = canvas ? canvas->SortingOrder() : sortingOrder;
    // Depth values of sprites are minus their distance from the camera (negative in front
    // of it), so a positive depth puts the lines over sprites of the same order. The inside
    // strip follows the whole one under the same key, so it draws over all of it.
    const DrawKey key{DrawPass::World, order, static_cast<float>(drawDepth_)};
    mesh_.Submit(list, drawnTexture_, key);
}

Bounds ScreenLine::WorldBounds() const {
    Bounds b = Bounds::Enclosing(points_.begin(), points_.end());
    if (points_.empty()) b.center = GetTransform().Position();
    return b;
}

}  // namespace engine
