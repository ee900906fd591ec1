#pragma once
// The blink that draws the eye to a way on once it appears (the no-thanks and try-again
// labels): the graphic turns opaque white and then fades to transparent and back, 1 s each
// way, for as long as it lives.

namespace engine {
class Graphic;
}

namespace ropemaze {

class UIBlink {
public:
    UIBlink() = delete;
    static constexpr float kHalfPeriod = 1.0f;
    // Nothing for a missing graphic.
    static void Start(engine::Graphic* graphic);
};

}  // namespace ropemaze
