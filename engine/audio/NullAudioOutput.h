#pragma once
// The silent output. It plays nothing but records every request — what played, on which
// source, at what level — so tests and headless runs can check what would have been heard.

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace engine {

struct AudioEvent {
    enum class Kind : uint8_t { Start, Gain, Pause, Resume, Stop };
    Kind kind = Kind::Start;
    VoiceId voice = 0;
    ObjectHandle source;
    std::string sourceName;
    std::string clip;  // catalogue path of the clip
    float gain = 0;    // the voice's level after this event
    float pitch = 1;
    bool loop = false;
    bool oneShot = false;
    double offset = 0;  // Start: seconds into the clip
};

class NullAudioOutput : public AudioOutput {
public:
    // The record keeps the most recent events; older ones go first in long runs.
    static constexpr size_t kMaxEvents = 20000;

    std::string_view Name() const override { return "silence"; }
    VoiceId Start(const VoiceStart& start) override;
    void SetGain(VoiceId voice, float gain) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;

    const std::vector<AudioEvent>& Events() const { return events_; }
    void ClearEvents() { events_.clear(); }

    // Voices started and not stopped, by id, with their latest state.
    struct Voice {
        AudioEvent started;
        float gain = 0;
        bool paused = false;
    };
    const std::map<VoiceId, Voice>& LiveVoices() const { return live_; }
    // The live voice playing `clip` (catalogue path) on `source`, or null.
    const Voice* FindLive(ObjectHandle source, std::string_view clip) const;

private:
    void SetPaused(VoiceId voice, bool paused);
    // Records a change to a live voice: its start event with the new kind and current gain.
    void RecordChange(const Voice& voice, AudioEvent::Kind kind);
    void Record(AudioEvent event);

    std::vector<AudioEvent> events_;
    std::map<VoiceId, Voice> live_;
    VoiceId next_ = 1;
};

}  // namespace engine
