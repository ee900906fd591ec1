#include "engine/tween/Ease.h"

#include <tweeny/easing.h>

namespace engine {

namespace {
// Debian's tweeny supplies the classic easing equations; we use them on the unit range only.
template <class E>
float Unit(const E& e, float t) {
    return e.run(t, 0.0f, 1.0f);
}
}  // namespace

float EvaluateEase(Ease ease, float t) {
    // Exact ends, whatever rounding the equations do, so a finished tween lands on its value.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    using ez = tweeny::easing;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return Unit(ez::quadraticIn, t);
        case Ease::OutQuad:
            return Unit(ez::quadraticOut, t);
        case Ease::InOutQuad:
            return Unit(ez::quadraticInOut, t);
        case Ease::InCubic:
            return Unit(ez::cubicIn, t);
        case Ease::OutCubic:
            return Unit(ez::cubicOut, t);
        case Ease::InOutCubic:
            return Unit(ez::cubicInOut, t);
        case Ease::InSine:
            return Unit(ez::sinusoidalIn, t);
        case Ease::OutSine:
            return Unit(ez::sinusoidalOut, t);
        case Ease::InOutSine:
            return Unit(ez::sinusoidalInOut, t);
        case Ease::InBack:
            return Unit(ez::backIn, t);
        case Ease::OutBack:
            return Unit(ez::backOut, t);
        case Ease::InOutBack:
            return Unit(ez::backInOut, t);
    }
    return t;
}

}  // namespace engine
