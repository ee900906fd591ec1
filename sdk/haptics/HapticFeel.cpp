/*
 * Maps each preset to fixed motor strengths and a run time; only Failure and HeavyImpact also
 * carry a camera shake.
 */
#include "sdk/haptics/HapticFeel.h"

namespace sdk::haptics {

HapticFeel HapticFeel::Of(Preset preset) {
    switch (preset) {
        case Preset::Selection:
            return {0.0f, 0.25f, 20, 0, 0};
        case Preset::Success:
            return {0.2f, 0.6f, 90, 0, 0};
        case Preset::Warning:
            return {0.4f, 0.5f, 120, 0, 0};
        case Preset::Failure:
            return {0.7f, 0.6f, 180, 4, 0.18f};
        case Preset::LightImpact:
            return {0.1f, 0.35f, 30, 0, 0};
        case Preset::MediumImpact:
            return {0.4f, 0.5f, 45, 0, 0};
        case Preset::HeavyImpact:
            return {0.9f, 0.6f, 60, 6, 0.15f};
    }
    // Reached only by a value outside the enumerators, such as a cast integer; zero shakePixels
    // means PlayPreset starts no shake for it.
    return {0, 0, 0, 0, 0};
}

}  // namespace sdk::haptics
