#pragma once
// Easing functions: map the linear progress of a tween (0..1) to the progress of its value.
// Back eases overshoot (OutBack) or wind up (InBack) by about 10 %.

#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
};

// Eased progress for a linear progress t in [0, 1]; 0 and 1 map to 0 and 1 exactly.
float EvaluateEase(Ease ease, float t);

}  // namespace engine
