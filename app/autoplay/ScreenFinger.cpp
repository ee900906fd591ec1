/*
 * Runs the game frame by frame until a widget can be pressed, then feeds a press and a release to
 * the input. Tap builds on Until, which polls a condition between frames, and on Reachable, which
 * asks the interface's raycaster what lies at the widget's centre.
 */
#include "app/autoplay/ScreenFinger.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRaycaster.h"

namespace ropemaze_app {

engine::Vector2 ScreenFinger::CentreOf(const engine::Component& widget) {
    const engine::RectTransform* rect = engine::RectTransform::Of(widget.Owner());
    if (!rect) return {};
    engine::Vector3 corners[4];
    rect->WorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

bool ScreenFinger::Reachable(const engine::Component& widget) {
    if (!widget.IsActiveAndEnabled()) return false;
    engine::Graphic* top = engine::UIRaycaster::RaycastTop(CentreOf(widget));
    // The top graphic may belong to another object, so its handler is compared, not the graphic.
    return top && engine::UIRaycaster::HandlerFor(top->Owner()) == &widget;
}

// The condition is tested before the first frame, so one that already holds costs none.
bool ScreenFinger::Until(const std::function<bool()>& done, float seconds) {
    for (float t = 0; !done(); t += dt_) {
        if (t > seconds) return false;
        frame_();
    }
    return true;
}

void ScreenFinger::Wait(float seconds) {
    // Starting half a frame in rounds to whole frames: 0.4 seconds at 0.1 a frame runs four.
    for (float t = dt_ / 2; t < seconds; t += dt_) frame_();
}

bool ScreenFinger::Tap(const engine::Component* widget, std::string& why) {
    if (!widget) {
        why = "a button the way needs is missing from the scene";
        return false;
    }
    // A button on a popup that is still zooming open moves between frames: the press waits
    // until it stands still, so it lands where the button was seen.
    engine::Vector2 last{-1, -1};
    auto steady = [&] {
        const engine::Vector2 at = CentreOf(*widget);
        const bool still = at.x == last.x && at.y == last.y;
        last = at;
        return still && Reachable(*widget);
    };
    if (!Until(steady, kReachSeconds)) {
        why = "the button \"" + widget->Owner().Name() + "\" cannot be pressed: hidden or covered";
        return false;
    }
    engine::Input::PressFinger(CentreOf(*widget));
    // Press and release each get their own frame.
    frame_();
    engine::Input::ReleaseFinger();
    frame_();
    return true;
}

}  // namespace ropemaze_app
