/*
 * Passes a press and its release straight to the hand's own handlers; without a hand, both are
 * dropped.
 */
#include "src/rope/HandPressArea.h"

#include "src/rope/HandDrag.h"

namespace ropemaze {

void HandPressArea::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("hand", hand);
}

void HandPressArea::OnPointerDown() {
    if (HandDrag* h = hand.Get()) h->OnPointerDown();
}

void HandPressArea::OnPointerUp() {
    if (HandDrag* h = hand.Get()) h->OnPointerUp();
}

}  // namespace ropemaze
