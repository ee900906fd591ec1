#pragma once
// How each preset feels on the desktop: the two rumble motors' strengths and how long they
// run, and for the heavy ones the camera shake that stands in when nothing can rumble.

#include "sdk/haptics/Haptics.h"

namespace sdk::haptics {

struct HapticFeel {
    float lowMotor;   // 0..1, the heavy motor
    float highMotor;  // 0..1, the light motor
    int milliseconds;
    float shakePixels;  // 0: no shake without a controller
    float shakeSeconds;

    static HapticFeel Of(Preset preset);
};

}  // namespace sdk::haptics
