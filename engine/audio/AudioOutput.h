#pragma once
// Where sounds go: the sound device, or nowhere (tests, CI, a machine without sound). Sources
// keep their own state (playing, position, end of the clip) on the engine's clock and tell
// the output only what to start, stop, pause and how loud; so a game without a device
// behaves exactly like one with it.

#include <cstdint>
#include <string_view>

#include "engine/core/Object.h"

namespace engine {

class AudioClip;

using VoiceId = uint32_t;  // 0 names no voice

struct VoiceStart {
    const AudioClip* clip = nullptr;
    double offset = 0;  // seconds into the clip
    float gain = 1;     // linear, source volume times mixer groups
    float pitch = 1;    // playback rate
    bool loop = false;
    bool oneShot = false;
    ObjectHandle source;          // the AudioSource that plays it
    std::string_view sourceName;  // its object's name, for records and logs
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual std::string_view Name() const = 0;
    // Starts a voice; 0 when it could not be started (the source's state goes on anyway).
    virtual VoiceId Start(const VoiceStart& start) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    // Ends a voice; stale or zero ids are ignored.
    virtual void Stop(VoiceId voice) = 0;
};

}  // namespace engine
