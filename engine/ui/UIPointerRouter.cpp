/*
 * Follows one press at a time: Press picks the handler under the pointer, Move sends it drags, and
 * Release or Cancel ends the press. A press over no handler is still tracked but notifies nobody.
 */
#include "engine/ui/UIPointerRouter.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIPointerHandler.h"
#include "engine/ui/UIRaycaster.h"

namespace engine {

namespace {
Component* HandlerUnder(Vector2 p) {
    Graphic* top = UIRaycaster::RaycastTop(p);
    return top ? UIRaycaster::HandlerFor(top->Owner()) : nullptr;
}
UIPointerHandler* AsHandler(Component* c) {
    return dynamic_cast<UIPointerHandler*>(c);
}
}  // namespace

void UIPointerRouter::Press(Vector2 screen) {
    // The old press's handler still gets its up event before the new press begins.
    if (pressing_) Cancel();
    pressing_ = true;
    pressPosition_ = lastPosition_ = screen;
    Component* c = HandlerUnder(screen);
    target_ = c;
    if (UIPointerHandler* h = AsHandler(c)) h->OnUIPointerDown({screen, screen, {}});
}

void UIPointerRouter::Move(Vector2 screen) {
    if (!pressing_ || screen == lastPosition_) return;
    UIPointerEvent e{screen, pressPosition_, screen - lastPosition_};
    lastPosition_ = screen;
    if (UIPointerHandler* h = AsHandler(target_.Get())) h->OnUIDrag(e);
}

void UIPointerRouter::Release(Vector2 screen) {
    if (!pressing_) return;
    // Delivers any remaining movement as a last drag, so the handler has seen the final position
    // before the up event.
    Move(screen);
    pressing_ = false;
    Component* c = target_.Get();
    // Cleared before the up handler runs, so code called from it finds no press in progress.
    target_.Reset();
    UIPointerHandler* h = AsHandler(c);
    if (!h) return;
    UIPointerEvent e{screen, pressPosition_, {}};
    Ref<Component> keep(c);
    h->OnUIPointerUp(e);
    // The up handler may have destroyed or moved things: look again, and re-check the target.
    c = keep.Get();
    if (c && !c->IsDestroying() && c->IsActiveAndEnabled() && HandlerUnder(screen) == c)
        h->OnUIPointerClick(e);
}

void UIPointerRouter::Cancel() {
    Component* c = target_.Get();
    target_.Reset();
    pressing_ = false;
    if (UIPointerHandler* h = AsHandler(c)) h->OnUIPointerUp({lastPosition_, pressPosition_, {}});
}

}  // namespace engine
