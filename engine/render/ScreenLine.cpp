#include "engine/render/ScreenLine.h"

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
    mesh_.Build(screen_, style);
}

void ScreenLine::Submit(DrawList& list, const RenderView& /*view*/) {
    if (mesh_.Empty()) return;
    ScreenLineCanvas* canvas = Owner().GetComponentInParent<ScreenLineCanvas>();
    int32_t order = canvas ? canvas->SortingOrder() : sortingOrder;
    // Depth values of sprites are minus their distance from the camera (negative in front
    // of it), so a positive depth puts the lines over sprites of the same order.
    mesh_.Submit(list, drawnTexture_, {DrawPass::World, order, static_cast<float>(drawDepth_)});
}

Bounds ScreenLine::WorldBounds() const {
    Bounds b = Bounds::Enclosing(points_.begin(), points_.end());
    if (points_.empty()) b.center = GetTransform().Position();
    return b;
}

}  // namespace engine
