/*
 * Computes a UI element's rectangle from its parent's and keeps the Transform's local x and y in
 * step with the anchored position. Rectangles are worked out on each request by walking up the
 * parents, so none is cached here. The setters follow one order: take in a direct move of the
 * Transform, change the field, then ApplyLayout. lastApplied_ holds the last position accounted
 * for, and its difference from the current one reveals a direct move.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine {

void RectTransform::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("anchorMin", anchorMin_);
    v("anchorMax", anchorMax_);
    v("pivot", pivot_);
    v("sizeDelta", sizeDelta_);
    v("anchoredPosition", anchoredPosition_);
}

RectTransform* RectTransform::Of(const SceneObject& object) {
    return object.GetComponent<RectTransform>();
}

UIRect RectTransform::ParentRect() const {
    const SceneObject* parent = Owner().Parent();
    // A parent without a RectTransform ends the chain: the anchors then meet at one point and the
    // size is just sizeDelta_.
    const RectTransform* rt = parent ? Of(*parent) : nullptr;
    return rt ? rt->Rect() : UIRect{};
}

UIRect RectTransform::Rect() const {
    UIRect p = ParentRect();
    Vector2 a0 = p.PointAt(anchorMin_), a1 = p.PointAt(anchorMax_);
    // With a parent 400 wide, anchors at 0.25 and 0.75 and a sizeDelta_ of -20, the width is 200 -
    // 20 = 180; a pivot of 0.5 puts x at -90.
    Vector2 size = a1 - a0 + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    UIRect p = ParentRect();
    Vector2 a0 = p.PointAt(anchorMin_), a1 = p.PointAt(anchorMax_);
    return {a0.x + (a1.x - a0.x) * pivot_.x, a0.y + (a1.y - a0.y) * pivot_.y};
}

void RectTransform::TakeInDirectMove() {
    // Before the first ApplyLayout there is nothing to compare with, so the Transform's own x and
    // y are ignored and then overwritten.
    if (!applied_ || drivenByCanvas_) return;
    Vector2 now(GetTransform().LocalPosition());
    if (now != lastApplied_) {
        anchoredPosition_ += now - lastApplied_;
        lastApplied_ = now;
    }
}

void RectTransform::ApplyLayout() {
    if (drivenByCanvas_) return;
    TakeInDirectMove();
    Vector2 pos = AnchorReference() + anchoredPosition_;
    Transform& t = GetTransform();
    Vector3 local = t.LocalPosition();
    if (local.x != pos.x || local.y != pos.y) t.SetLocalPosition({pos.x, pos.y, local.z});
    lastApplied_ = pos;
    applied_ = true;
}

Vector2 RectTransform::AnchoredPosition() {
    TakeInDirectMove();
    return anchoredPosition_;
}

void RectTransform::SetAnchorMin(Vector2 a) {
    TakeInDirectMove();
    anchorMin_ = a;
    ApplyLayout();
}

void RectTransform::SetAnchorMax(Vector2 a) {
    TakeInDirectMove();
    anchorMax_ = a;
    ApplyLayout();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    TakeInDirectMove();
    anchorMin_ = min;
    anchorMax_ = max;
    ApplyLayout();
}

void RectTransform::SetPivot(Vector2 p) {
    TakeInDirectMove();
    pivot_ = p;
    ApplyLayout();
}

void RectTransform::SetSizeDelta(Vector2 s) {
    TakeInDirectMove();
    sizeDelta_ = s;
    ApplyLayout();
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    // Without this, ApplyLayout would add a pending direct move on top of p.
    TakeInDirectMove();
    anchoredPosition_ = p;
    ApplyLayout();
}

void RectTransform::SetSize(Vector2 size) {
    UIRect p = ParentRect();
    Vector2 span = p.PointAt(anchorMax_) - p.PointAt(anchorMin_);
    SetSizeDelta(size - span);
}

void RectTransform::WorldCorners(Vector3 out[4]) const {
    UIRect r = Rect();
    const Transform& t = GetTransform();
    out[0] = t.TransformPoint({r.x, r.y, 0});
    out[1] = t.TransformPoint({r.x, r.y + r.height, 0});
    out[2] = t.TransformPoint({r.x + r.width, r.y + r.height, 0});
    out[3] = t.TransformPoint({r.x + r.width, r.y, 0});
}

bool RectTransform::ScreenToLocal(Vector2 screen, Vector2& local) const {
    // Orthographic projection onto XY: solve screen = M * (u, v, 0) for u, v.
    const Matrix4x4& m = GetTransform().LocalToWorld();
    float a = m.m[0][0], b = m.m[0][1], c = m.m[1][0], d = m.m[1][1];
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-9f) return false;
    float px = screen.x - m.m[0][3], py = screen.y - m.m[1][3];
    // Cramer's rule: with scale 2 and translation (100, 50), screen (120, 70) gives px = 20, det =
    // 4 and local.x = 2 * 20 / 4 = 10.
    local = {(d * px - b * py) / det, (a * py - c * px) / det};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    return ScreenToLocal(screen, local) && Rect().Contains(local);
}

}  // namespace engine
