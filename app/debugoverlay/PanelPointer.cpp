/*
 * Turns pointer events into one position and button state per frame, and recognises a tap of
 * several fingers. Events update the pointer as they come; Latch reads it once a frame and clears
 * the short-press flag.
 */
#include "app/debugoverlay/PanelPointer.h"

#include <algorithm>

namespace debugoverlay {

void PanelPointer::Press(float x, float y, bool onPanel) {
    x_ = x;
    y_ = y;
    owner_ = onPanel ? Owner::Panel : Owner::Game;
    if (onPanel) {
        held_ = true;
        pressedSinceLatch_ = true;
    }
}

void PanelPointer::Move(float x, float y) {
    x_ = x;
    y_ = y;
}

PanelPointer::Owner PanelPointer::Release(float x, float y) {
    x_ = x;
    y_ = y;
    held_ = false;
    const Owner owner = owner_;
    owner_ = Owner::None;
    return owner;
}

void PanelPointer::Latch(float& x, float& y, bool& down) {
    x = x_;
    y = y_;
    // Press and Release before one Latch leave only pressedSinceLatch_ set: this frame reads down,
    // the next up.
    down = held_ || pressedSinceLatch_;
    pressedSinceLatch_ = false;
}

void MultiFingerTap::Down(long long finger, double seconds) {
    if (std::find(down_, down_ + downCount_, finger) != down_ + downCount_) return;
    if (downCount_ == 0) {
        firstDownAt_ = seconds;
        mostAtOnce_ = 0;
    }
    if (downCount_ < kMaxTracked) down_[downCount_++] = finger;
    mostAtOnce_ = std::max(mostAtOnce_, downCount_);
}

bool MultiFingerTap::Up(long long finger, double seconds) {
    long long* end = down_ + downCount_;
    long long* it = std::find(down_, end, finger);
    if (it == end) return false;
    std::copy(it + 1, end, it);
    --downCount_;
    if (downCount_ > 0) return false;
    // Judged at the last lift by the peak count: with the defaults, four fingers down from 10.0 s
    // count if all are up at 10.5 s, not at 10.7 s.
    const bool tap = mostAtOnce_ >= fingers_ && seconds - firstDownAt_ <= maxSeconds_;
    mostAtOnce_ = 0;
    return tap;
}

}  // namespace debugoverlay
