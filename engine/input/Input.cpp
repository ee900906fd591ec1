#include "engine/input/Input.h"

#include <optional>
#include <vector>

namespace engine {

namespace {

struct PointerEvent {
    PointerSource source;
    PointerPhase phase;
    Vector2 point;
};

struct PointerState {
    std::vector<PointerEvent> queue;     // arrived since the last latch, oldest first
    std::optional<PointerSource> owner;  // the source holding the pointer
    Vector2 position;
    bool down = false;
    bool up = false;
    Vector2 press;
};

PointerState& State() {
    static PointerState s;
    return s;
}

Input::UiRaycast& UiHook() {
    static Input::UiRaycast hook;
    return hook;
}

}  // namespace

bool Input::PointerDown() {
    return State().down;
}
bool Input::PointerUp() {
    return State().up;
}
bool Input::PointerHeld() {
    return State().owner.has_value();
}
Vector2 Input::PointerPosition() {
    return State().position;
}
Vector2 Input::PressPosition() {
    return State().press;
}

void Input::FeedPointer(PointerSource source, PointerPhase phase, Vector2 screenPoint) {
    auto& queue = State().queue;
    // A burst of moves from one source only needs its last position.
    if (phase == PointerPhase::Move && !queue.empty() && queue.back().phase == PointerPhase::Move &&
        queue.back().source == source) {
        queue.back().point = screenPoint;
        return;
    }
    queue.push_back({source, phase, screenPoint});
}

void Input::ReleaseFinger() {
    const PointerState& s = State();
    Vector2 at = s.position;
    for (const PointerEvent& e : s.queue)
        if (e.source == PointerSource::VirtualFinger) at = e.point;
    FeedPointer(PointerSource::VirtualFinger, PointerPhase::Up, at);
}

void Input::LatchFrame() {
    PointerState& s = State();
    s.down = s.up = false;
    size_t used = 0;
    for (; used < s.queue.size(); ++used) {
        const PointerEvent& e = s.queue[used];
        bool mine = s.owner && *s.owner == e.source;
        if (e.phase == PointerPhase::Down) {
            if (s.owner) continue;  // another source holds the pointer
            if (s.up) break;        // a new press after a release waits for the next frame
            s.owner = e.source;
            s.position = s.press = e.point;
            s.down = true;
        } else if (e.phase == PointerPhase::Move) {
            // A hovering mouse moves the pointer; while it is held only the holder does.
            if (mine || (!s.owner && e.source == PointerSource::Mouse)) s.position = e.point;
        } else if (mine) {
            s.owner.reset();
            s.position = e.point;
            s.up = true;
        }
    }
    s.queue.erase(s.queue.begin(), s.queue.begin() + static_cast<std::ptrdiff_t>(used));
}

void Input::Reset() {
    State() = PointerState{};
}

void Input::SetUiRaycast(UiRaycast raycast) {
    UiHook() = std::move(raycast);
}

bool Input::IsOverUi(Vector2 screenPoint) {
    const UiRaycast& hook = UiHook();
    return hook ? hook(screenPoint) : false;
}

}  // namespace engine
