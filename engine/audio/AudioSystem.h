#pragma once
// The audio part of the frame: advances every playing source's clock on unscaled time at the
// start of a frame (clips end, loops wrap) and sends the frame's levels — volumes and mixer
// parameters as they stand after updates and tweens — to the output at its end.

#include <memory>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

class AudioSource;

class AudioSystem : public EngineSystem {
public:
    // Plays through `output`; without one, opens the sound device and, when none opens,
    // falls back to silence with one log line.
    explicit AudioSystem(std::unique_ptr<AudioOutput> output = nullptr);
    ~AudioSystem() override;

    // The current engine's audio system, or null.
    static AudioSystem* Current();

    AudioOutput& Output() { return *output_; }
    // True when sound reaches a device (false: the silent output).
    bool HasDevice() const { return hasDevice_; }

    void OnFrameBegin() override;
    void OnFrameEnd() override;

private:
    friend class AudioSource;
    void Track(AudioSource& source);

    std::unique_ptr<AudioOutput> output_;
    bool hasDevice_ = false;
    std::vector<Ref<AudioSource>> sources_;  // sources with voices
};

}  // namespace engine
