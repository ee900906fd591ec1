/*
 * Tracks the one live canvas in gCanvas, which Get fills on demand and OnDestroy empties.
 */
#include "engine/render/ScreenLineCanvas.h"

#include "engine/core/SceneObject.h"

namespace engine {

namespace {
Ref<ScreenLineCanvas> gCanvas;
}

void ScreenLineCanvas::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("camera", camera_);
    v("sortingOrder", sortingOrder_);
}

ScreenLineCanvas* ScreenLineCanvas::Find() {
    ScreenLineCanvas* c = gCanvas.Get();
    // A canvas being destroyed counts as gone, so Get makes a new one.
    return c && !c->IsDestroying() ? c : nullptr;
}

ScreenLineCanvas& ScreenLineCanvas::Get() {
    if (ScreenLineCanvas* c = Find()) return *c;
    SceneObject& o = SceneObject::Create("ScreenLineCanvas");
    auto& canvas = o.AddComponent<ScreenLineCanvas>();
    gCanvas = &canvas;
    return canvas;
}

void ScreenLineCanvas::OnCreate() {
    // Takes up a canvas made without Get, but never replaces a live one.
    if (!Find()) gCanvas = this;
}

void ScreenLineCanvas::OnDestroy() {
    // A second canvas going away must not unregister the live one.
    if (gCanvas.Get() == this) gCanvas.Reset();
}

Camera* ScreenLineCanvas::DrawCamera() const {
    if (Camera* c = camera_.Get()) return c;
    return Camera::Main();
}

}  // namespace engine
