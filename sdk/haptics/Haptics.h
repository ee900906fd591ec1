#pragma once
// The haptics library: the game plays named presets. Every preset played is recorded,
// oldest first, for tests and tools to read.
//
// Two modes: recording only (the start mode, and tests), and the desktop's playback, where
// a preset rumbles the attached game controllers and, with none attached, the heavy
// presets shake the main camera's picture by a few pixels for a moment instead. Whether to
// vibrate at all is the caller's business (the player's vibration switch): a preset that
// is not played neither rumbles nor shakes. Main thread.

#include <vector>

namespace sdk::haptics {

enum class Preset { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact };

class Haptics {
public:
    Haptics() = delete;

    static void PlayPreset(Preset preset);

    static const std::vector<Preset>& Played();
    static void ClearRecord();

    // Desktop playback on or off (off: recording only).
    static void SetDevicePlayback(bool enabled);
    static bool DevicePlayback();
};

}  // namespace sdk::haptics
