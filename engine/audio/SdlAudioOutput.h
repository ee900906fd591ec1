#pragma once
// Sound through SDL_mixer: one mixer channel per voice. Clips are decoded on first play and
// kept until the output closes. A voice that starts part-way into a clip plays a view of the
// decoded buffer from that point; a voice at another pitch plays a resampled copy.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"

struct Mix_Chunk;

namespace engine {

struct MixerLibrary;

class SdlAudioOutput : public AudioOutput {
public:
    // Opens the default sound device; null with `error` set when none opens.
    static std::unique_ptr<SdlAudioOutput> Open(std::string& error);
    ~SdlAudioOutput() override;

    std::string_view Name() const override { return "SDL_mixer"; }
    VoiceId Start(const VoiceStart& start) override;
    void SetGain(VoiceId voice, float gain) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;

private:
    explicit SdlAudioOutput(const MixerLibrary& mix) : mix_(mix) {}

    struct Channel {
        VoiceId voice = 0;
        Mix_Chunk* view = nullptr;     // a chunk over part of a decoded or resampled buffer
        uint8_t* resampled = nullptr;  // owned, SDL_malloc'd
    };

    Mix_Chunk* Decoded(const AudioClip& clip);
    int FreeChannel();
    int ChannelOf(VoiceId voice) const;  // -1 when absent
    void Release(Channel& channel);

    const MixerLibrary& mix_;
    int frequency_ = 0;
    uint16_t format_ = 0;
    int channels_ = 0;
    std::map<uint64_t, Mix_Chunk*> decoded_;  // by clip id
    std::vector<Channel> mixChannels_;
    VoiceId next_ = 1;
};

}  // namespace engine
