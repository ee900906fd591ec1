/*
 * Records each preset played and, with device playback on, turns it into a rumble or, failing
 * that, a camera shake. PlayPreset writes the record before it looks at the switch, so both modes
 * fill it.
 */
#include "sdk/haptics/Haptics.h"

#include "engine/platform/GameControllers.h"
#include "sdk/haptics/CameraShake.h"
#include "sdk/haptics/HapticFeel.h"

namespace sdk::haptics {

namespace {

struct State {
    std::vector<Preset> played;
    bool devicePlayback = false;
};

State& Shared() {
    static State state;
    return state;
}

}  // namespace

void Haptics::PlayPreset(Preset preset) {
    State& s = Shared();
    // A long session plays thousands; the record keeps the recent ones.
    if (s.played.size() >= 1024) s.played.erase(s.played.begin(), s.played.begin() + 512);
    // When the record had reached 1024, the oldest 512 are gone by now and this makes 513.
    s.played.push_back(preset);
    if (!s.devicePlayback) return;
    const HapticFeel feel = HapticFeel::Of(preset);
    if (engine::GameControllers::Rumble(feel.lowMotor, feel.highMotor, feel.milliseconds)) return;
    if (feel.shakePixels > 0) CameraShake::Start(feel.shakePixels, feel.shakeSeconds);
}

const std::vector<Preset>& Haptics::Played() {
    // A reference to the live record, not a copy: later PlayPreset and ClearRecord calls change
    // it.
    return Shared().played;
}

void Haptics::ClearRecord() {
    Shared().played.clear();
}

void Haptics::SetDevicePlayback(bool enabled) {
    Shared().devicePlayback = enabled;
}

bool Haptics::DevicePlayback() {
    return Shared().devicePlayback;
}

}  // namespace sdk::haptics
