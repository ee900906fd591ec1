/*
 * Sizes and places root canvases so that their content, laid out in reference pixels, fills the
 * screen. Enabled canvases sit in a process-wide list, which RootCanvasesInDrawOrder filters and
 * sorts. FitToScreen computes the scale, then sets the rectangle to the screen size divided by it
 * and the transform to the scale itself, so the two cancel out on screen.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Screen.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
std::vector<Canvas*>& EnabledCanvases() {
    // Built on first use, so it does not depend on the order of static initialisation.
    static std::vector<Canvas*> list;
    return list;
}
uint64_t gEnableCounter = 0;
}  // namespace

void Canvas::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("referenceResolution", referenceResolution);
    v("matchWidthOrHeight", matchWidthOrHeight);
    v("sortingOrder", sortingOrder);
}

float Canvas::ScaleFactorFor(Vector2 screen, Vector2 reference, float match) {
    // Keeps zero or negative sizes out of the division and the logarithm.
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float m = std::clamp(match, 0.0f, 1.0f);
    float lw = std::log2(screen.x / reference.x), lh = std::log2(screen.y / reference.y);
    // A 1080 x 2400 screen with a 1080 x 1920 reference and match 0.5 gives the square root of 1 x
    // 1.25, about 1.118.
    return std::exp2(lw + (lh - lw) * m);
}

bool Canvas::IsRootCanvas() const {
    for (SceneObject* p = Owner().Parent(); p; p = p->Parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

RectTransform& Canvas::Rect() const {
    RectTransform* rt = RectTransform::Of(Owner());
    return rt ? *rt : Owner().AddComponent<RectTransform>();
}

Canvas* Canvas::Of(const SceneObject& object) {
    return object.GetComponentInParent<Canvas>();
}

void Canvas::OnCreate() {
    Rect();
}

void Canvas::OnEnable() {
    // Enabling a canvas again gives it a new number, so it moves above others of equal sorting
    // order.
    enableOrder_ = ++gEnableCounter;
    EnabledCanvases().push_back(this);
    FitToScreen();
}

void Canvas::OnDisable() {
    std::erase(EnabledCanvases(), this);
}

void Canvas::FitToScreen() {
    RectTransform& rt = Rect();
    if (!IsRootCanvas()) {
        // A nested canvas gives control of its rectangle back, which matters when it was a root
        // before.
        rt.SetDrivenByCanvas(false);
        return;
    }
    Vector2 screen = ScreenSize();
    scaleFactor_ = ScaleFactorFor(screen, referenceResolution, matchWidthOrHeight);
    rt.SetDrivenByCanvas(true);
    // Anchors at one point and no parent rectangle: the size is the sizeDelta.
    rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt.SetPivot({0.5f, 0.5f});
    // At scale 1.118, a 1080 x 2400 screen gives a rectangle of about 966 x 2147 units.
    rt.SetSizeDelta(screen / scaleFactor_);
    // Only write what changed: a write marks the whole UI tree's world matrices dirty.
    Transform& t = GetTransform();
    Vector3 centre{screen.x * 0.5f, screen.y * 0.5f, 0};
    if (t.Position() != centre) t.SetPosition(centre);
    if (t.Rotation() != Quaternion::Identity()) t.SetRotation(Quaternion::Identity());
    // Divide out any parent scale so the canvas ends at exactly scaleFactor on screen.
    Vector3 lossy = t.LossyScale(), local = t.LocalScale();
    // Lossy over local is the parent's scale. With a parent scale of 2, the local scale becomes
    // half of scaleFactor_. A zero lossy scale cannot be divided out, so the factor is used as it
    // is.
    Vector3 want{lossy.x != 0 ? local.x / lossy.x * scaleFactor_ : scaleFactor_,
                 lossy.y != 0 ? local.y / lossy.y * scaleFactor_ : scaleFactor_, 1};
    // The tolerance absorbs rounding in the division above, which could otherwise cause a write
    // every frame.
    if (std::fabs(want.x - local.x) > 1e-6f || std::fabs(want.y - local.y) > 1e-6f || local.z != 1)
        t.SetLocalScale(want);
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> out;
    for (Canvas* c : EnabledCanvases())
        if (c->IsRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->enableOrder_ < b->enableOrder_;
    });
    return out;
}

Vector2 Canvas::ScreenSize() {
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

}  // namespace engine
