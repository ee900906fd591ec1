/*
 * Stands in for a sound device by keeping two records: a log of events and a map of the voices
 * started and not yet stopped. Start creates the map entry; later calls look the voice up there,
 * update it and log a copy of its start event with the new kind and gain. A call for an unknown or
 * stopped id changes nothing and logs nothing.
 */
#include "engine/audio/NullAudioOutput.h"

#include "engine/audio/AudioClip.h"

namespace engine {

VoiceId NullAudioOutput::Start(const VoiceStart& start) {
    AudioEvent e;
    e.kind = AudioEvent::Kind::Start;
    e.voice = next_++;
    e.source = start.source;
    e.sourceName = std::string(start.sourceName);
    e.clip = start.clip ? start.clip->Path() : std::string{};
    e.gain = start.gain;
    e.pitch = start.pitch;
    e.loop = start.loop;
    e.oneShot = start.oneShot;
    e.offset = start.offset;
    // Copied into the map before the move below takes the event's strings.
    live_[e.voice] = Voice{e, e.gain, false};
    Record(std::move(e));
    return next_ - 1;
}

void NullAudioOutput::SetGain(VoiceId voice, float gain) {
    auto it = live_.find(voice);
    if (it == live_.end()) return;
    it->second.gain = gain;
    RecordChange(it->second, AudioEvent::Kind::Gain);
}

void NullAudioOutput::Pause(VoiceId voice) {
    SetPaused(voice, true);
}

void NullAudioOutput::Resume(VoiceId voice) {
    SetPaused(voice, false);
}

void NullAudioOutput::Stop(VoiceId voice) {
    auto it = live_.find(voice);
    if (it == live_.end()) return;
    // Logged before the erase, which destroys the voice the event is copied from.
    RecordChange(it->second, AudioEvent::Kind::Stop);
    live_.erase(it);
}

void NullAudioOutput::SetPaused(VoiceId voice, bool paused) {
    auto it = live_.find(voice);
    if (it == live_.end() || it->second.paused == paused) return;
    it->second.paused = paused;
    RecordChange(it->second, paused ? AudioEvent::Kind::Pause : AudioEvent::Kind::Resume);
}

void NullAudioOutput::RecordChange(const Voice& voice, AudioEvent::Kind kind) {
    AudioEvent e = voice.started;
    e.kind = kind;
    e.gain = voice.gain;
    Record(std::move(e));
}

const NullAudioOutput::Voice* NullAudioOutput::FindLive(ObjectHandle source,
                                                        std::string_view clip) const {
    // Ids grow with each start, so among several matches the voice started first wins.
    for (const auto& [id, v] : live_)
        if (v.started.source == source && v.started.clip == clip) return &v;
    return nullptr;
}

void NullAudioOutput::Record(AudioEvent event) {
    // At 20000 events the oldest 10000 go in one erase, so the cost of shifting the rest comes
    // once per 10000 events.
    if (events_.size() >= kMaxEvents)
        events_.erase(events_.begin(), events_.begin() + static_cast<long>(kMaxEvents / 2));
    events_.push_back(std::move(event));
}

}  // namespace engine
