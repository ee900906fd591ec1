/*
 * Runs the UI's steps of a frame by walking the object tree of each root canvas: layout, then
 * pointer input, and at the end of the frame layout again and the widgets' looks. Drawing happens
 * when the render system asks for it. The walks skip an inactive object with everything below it,
 * and the pointer router carries a press from one frame to the next.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIDrawContext.h"
#include "engine/ui/UIRaycaster.h"

namespace engine {

namespace {
void LayoutTree(SceneObject& o) {
    if (!o.ActiveInHierarchy()) return;
    // The parent goes first, so children are laid out against its new rectangle.
    if (RectTransform* rt = RectTransform::Of(o)) rt->ApplyLayout();
    for (size_t i = 0; i < o.ChildCount(); ++i) LayoutTree(o.Child(i));
}

void DrawTree(SceneObject& o, UIDrawContext& context) {
    if (!o.ActiveInHierarchy()) return;
    // An object's own drawables come before its children, which therefore land on top; UIRaycaster
    // walks the opposite way.
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
        Component& c = o.ComponentAt(i);
        if (auto* d = dynamic_cast<CanvasDrawable*>(&c); d && c.IsActiveAndEnabled())
            d->DrawInCanvas(context);
    }
    for (size_t i = 0; i < o.ChildCount(); ++i) DrawTree(o.Child(i), context);
}

void RefreshLooks(SceneObject& o) {
    if (!o.ActiveInHierarchy()) return;
    for (size_t i = 0; i < o.ComponentCount(); ++i)
        if (auto* s = dynamic_cast<Selectable*>(&o.ComponentAt(i)); s && s->IsActiveAndEnabled())
            s->RefreshLook();
    for (size_t i = 0; i < o.ChildCount(); ++i) RefreshLooks(o.Child(i));
}
}  // namespace

void UISystem::LayoutAll() {
    for (Canvas* c : Canvas::RootCanvasesInDrawOrder()) {
        c->FitToScreen();
        LayoutTree(c->Owner());
    }
}

UISystem::UISystem() {
    Input::SetUiRaycast(&UIRaycaster::IsPointerOverUI);
}

UISystem::~UISystem() {
    // Stops the input layer from asking the UI once this system is gone.
    Input::SetUiRaycast(nullptr);
}

void UISystem::OnFrameBegin() {
    // Layout comes first so that presses are tested against up-to-date rectangles.
    LayoutAll();
    // A press and its release can both arrive before one frame: press first.
    if (Input::PointerDown()) pointer_.Press(Input::PressPosition());
    // Runs on the release frame too: a press at (10, 10) released at (40, 10) within one frame
    // gives a down, a drag of (30, 0), then an up.
    if (Input::PointerHeld() || Input::PointerUp()) pointer_.Move(Input::PointerPosition());
    if (Input::PointerUp()) pointer_.Release(Input::PointerPosition());
}

void UISystem::DrawAll(DrawList& list) {
    for (Canvas* c : Canvas::RootCanvasesInDrawOrder()) {
        UIDrawContext context(list, c->sortingOrder);
        DrawTree(c->Owner(), context);
    }
}

void UISystem::SubmitDraws(DrawList& list) {
    DrawAll(list);
}

void UISystem::OnFrameEnd() {
    // The render system may be added after this one: join it once it exists. Both live as
    // long as the engine, so the registration is never undone.
    if (!drawnBy_)
        if ((drawnBy_ = RenderSystem::Current())) drawnBy_->AddDrawSource(*this);
    LayoutAll();
    for (Canvas* c : Canvas::RootCanvasesInDrawOrder()) RefreshLooks(c->Owner());
}

}  // namespace engine
