#pragma once
// The primary pointer: the first mouse button or the first touch, whichever pressed first
// (a second source is ignored until the first lets go), or the virtual finger that tests
// and tools press. Positions are screen pixels (origin lower-left, y up; see Screen).
//
// Events arrive between frames (FeedPointer) and are queued; InputSystem applies them at the
// start of each frame, so every query reads the same state for the whole frame and
// PointerDown / PointerUp stay true for exactly one frame. A press followed by its release
// before one frame makes that frame report both, with the pointer not held; a press that
// follows a release waits for the next frame, so a frame never reports a release that ends
// a press it also reports.

#include <cstdint>
#include <functional>

#include "engine/core/Vector.h"

namespace engine {

enum class PointerSource : uint8_t { Mouse, Touch, VirtualFinger };
enum class PointerPhase : uint8_t { Down, Move, Up };

class Input {
public:
    // The pointer went down / up during the time before this frame.
    static bool PointerDown();
    static bool PointerUp();
    // The pointer is held down now.
    static bool PointerHeld();
    // Last known pointer position (a mouse reports it while hovering too).
    static Vector2 PointerPosition();
    // Where the press reported by PointerDown happened.
    static Vector2 PressPosition();

    // The platform's entry point: one raw event of a source, in arrival order. Touch
    // events are for the first finger only; the platform drops mouse events that the
    // system synthesises from touches.
    static void FeedPointer(PointerSource source, PointerPhase phase, Vector2 screenPoint);

    // The virtual finger, for tests, the autoplay driver and tools.
    static void PressFinger(Vector2 screenPoint) {
        FeedPointer(PointerSource::VirtualFinger, PointerPhase::Down, screenPoint);
    }
    static void MoveFinger(Vector2 screenPoint) {
        FeedPointer(PointerSource::VirtualFinger, PointerPhase::Move, screenPoint);
    }
    // Releases where the finger was last pressed or moved to.
    static void ReleaseFinger();
    static void ReleaseFinger(Vector2 screenPoint) {
        FeedPointer(PointerSource::VirtualFinger, PointerPhase::Up, screenPoint);
    }

    // "Is this screen point over a user-interface element": the UI module installs it.
    using UiRaycast = std::function<bool(Vector2 screenPoint)>;
    static void SetUiRaycast(UiRaycast raycast);
    // False when no UI ray cast is installed.
    static bool IsOverUi(Vector2 screenPoint);
    static bool IsPointerOverUi() { return IsOverUi(PointerPosition()); }

    // Applies the queued events as this frame's; called by InputSystem.
    static void LatchFrame();
    // Forgets every event and state (not the UI ray cast); a new input system starts clean.
    static void Reset();
};

}  // namespace engine
