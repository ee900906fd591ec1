/*
 * Turns the pointer into a steering target for one hand at a time. The frame update selects a hand
 * on a press and fixes the grip offset; the physics step reads the pointer afresh and steers that
 * hand. The two share handSellect, isSellectHand and the hand's own isHold, which a release
 * clears.
 */
#include "src/rope/InputController.h"

#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/ScreenLineCanvas.h"
#include "src/rope/HandDrag.h"

namespace ropemaze {

using engine::Input;
using engine::Vector3;

void InputController::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("hands", hands);
    v("cam", cam);
    v("isTapMove", isTapMove);
    v("isSellectHand", isSellectHand);
    v("posMouse", posMouse);
    v("posOffset", posOffset);
    v("handSellect", handSellect);
}

void InputController::Init() {
    isSellectHand = false;
    handSellect = nullptr;
    // Resolved before the hands start, because the first of them is given this camera below.
    if (!cam) cam = engine::Camera::Main();
    for (const auto& hand : hands)
        if (HandDrag* h = hand.Get()) h->Init();
    if (!hands.empty())
        if (HandDrag* first = hands.front().Get()) first->UpdateCanvasLine(cam.Get());
    if (engine::ScreenLineCanvas* canvas = engine::ScreenLineCanvas::Find())
        canvas->Owner().SetParent(&Owner());
}

bool InputController::IsPointerOverUIObject() const {
    return Input::IsPointerOverUi();
}

Vector3 InputController::PointerWorld() const {
    engine::Vector2 screen = Input::PointerPosition();
    engine::Camera* camera = cam.Get();
    if (!camera) return {screen.x, screen.y, 0};
    return camera->ScreenToWorldPoint({screen.x, screen.y, 0});
}

void InputController::OnUpdate() {
    if (Input::PointerDown()) {
        // A press over the interface belongs to the interface, and so does a release in
        // the same frame.
        if (IsPointerOverUIObject()) return;
        posMouse = PointerWorld();
        float best = kSelectRange;
        HandDrag* taken = nullptr;
        for (const auto& hand : hands) {
            HandDrag* h = hand.Get();
            if (!h) continue;
            float d = (posMouse - h->GetTransform().Position()).Magnitude();
            // Strictly nearer wins, so on a tie the earlier hand in the list stays chosen, and one
            // at kSelectRange or beyond is not taken.
            if (d < best) {
                best = d;
                taken = h;
            }
        }
        if (taken) {
            handSellect = taken;
            taken->isHold = true;
            if (isTapMove) {
                posOffset = {};
                taken->Move(posMouse, engine::Time::DeltaTime());
            } else {
                // Keeps the hand from jumping to the finger: pressed at x 2.3 with the hand at
                // 2.0, the offset is 0.3, and a finger at 3.3 steers towards 3.0.
                posOffset = posMouse - taken->GetTransform().Position();
            }
            isSellectHand = true;
        }
    }
    if (Input::PointerUp()) {
        isSellectHand = false;
        if (HandDrag* h = handSellect.Get()) {
            h->isHold = false;
            handSellect = nullptr;
        }
    }
}

void InputController::OnPhysicsStep() {
    HandDrag* h = handSellect.Get();
    // A return or run clears isHold on the hand itself, so steering stops even while the finger is
    // still down and handSellect still set.
    if (!isSellectHand || !h || !h->isHold) return;
    posMouse = PointerWorld();
    h->Move(posMouse - posOffset, engine::Time::FixedDeltaTime());
}

}  // namespace ropemaze
