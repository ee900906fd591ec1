#include "engine/ui/UISystem.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {
void LayoutTree(SceneObject& o) {
    if (!o.ActiveInHierarchy()) return;
    if (RectTransform* rt = RectTransform::Of(o)) rt->ApplyLayout();
    for (size_t i = 0; i < o.ChildCount(); ++i) LayoutTree(o.Child(i));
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

void UISystem::OnFrameBegin() { LayoutAll(); }

void UISystem::OnFrameEnd() {
    LayoutAll();
    for (Canvas* c : Canvas::RootCanvasesInDrawOrder()) RefreshLooks(c->Owner());
}

}  // namespace engine
