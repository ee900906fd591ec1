/*
 * Runs a source's voices on its own clock and mirrors them to the current output. Play and
 * PlayOneShot fill a Voice and hand it to StartVoice, which starts it on the output and has the
 * AudioSystem track the source. Advance then moves the time, wraps loops and ends voices, while
 * SyncGains sends changed levels. A Voice is live while its clip is set; its id can still be 0,
 * with nothing behind it on the output, so calls to the output test the id first.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
AudioOutput* CurrentOutput() {
    AudioSystem* system = AudioSystem::Current();
    return system ? &system->Output() : nullptr;
}
}  // namespace

AudioSource::~AudioSource() {
    // Destroyed without being disabled (never created, or at shutdown): silence the voices.
    if (AudioOutput* out = CurrentOutput()) {
        if (main_.id) out->Stop(main_.id);
        for (auto& v : oneShots_)
            if (v.id) out->Stop(v.id);
    }
}

void AudioSource::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("clip", clip_);
    v("volume", volume_);
    v("pitch", pitch_);
    v("loop", loop_);
    v("playOnAwake", playOnAwake_);
    v("spatialBlend", spatialBlend_);
    v("mixer", mixer_);
    v("outputGroup", outputGroup_);
}

void AudioSource::SetClip(AudioClip* clip) {
    if (clip == clip_.Get()) return;
    EndVoice(main_);
    clip_ = AssetRef<AudioClip>(clip);
}

void AudioSource::SetVolume(float volume) {
    // clamp would let NaN through, so NaN is ignored and the old volume stays.
    if (!std::isnan(volume)) volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetOutput(AudioMixer* mixer, std::string group) {
    mixer_ = AssetRef<AudioMixer>(mixer);
    outputGroup_ = std::move(group);
}

bool AudioSource::CanPlay() const {
    return IsActiveAndEnabled() && !IsDestroying();
}

void AudioSource::Play() {
    EndVoice(main_);
    if (!clip_ || !CanPlay()) return;
    main_.clip = clip_.Get();
    main_.held = clip_;
    main_.time = 0;
    main_.scale = 1;
    main_.pitch = pitch_;
    StartVoice(main_, loop_);
}

void AudioSource::Stop() {
    EndVoice(main_);
    for (auto& v : oneShots_) EndVoice(v);
    oneShots_.clear();
}

void AudioSource::Pause() {
    AudioOutput* out = CurrentOutput();
    auto pause = [&](Voice& v) {
        // Advance skips paused voices, so this flag holds the position even without an output.
        if (!v.clip || v.paused) return;
        v.paused = true;
        if (out && v.id) out->Pause(v.id);
    };
    pause(main_);
    for (auto& v : oneShots_) pause(v);
}

void AudioSource::UnPause() {
    AudioOutput* out = CurrentOutput();
    auto resume = [&](Voice& v) {
        if (!v.clip || !v.paused) return;
        v.paused = false;
        if (out && v.id) out->Resume(v.id);
    };
    resume(main_);
    for (auto& v : oneShots_) resume(v);
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!clip || !CanPlay()) return;
    Voice v;
    v.clip = clip;
    v.held = AssetRef<AudioClip>(clip);
    v.scale = std::max(0.0f, volumeScale);
    v.pitch = pitch_;
    // Stored before StartVoice, so that the id and sentGain it sets land in the list's element and
    // not in the local copy.
    oneShots_.push_back(v);
    StartVoice(oneShots_.back(), false);
}

bool AudioSource::IsPlaying() const {
    if (main_.clip && !main_.paused) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [](const Voice& v) { return !v.paused; });
}

bool AudioSource::IsPaused() const {
    if (main_.clip && main_.paused) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [](const Voice& v) { return v.paused; });
}

void AudioSource::SetTime(double seconds) {
    if (!main_.clip || std::isnan(seconds)) return;
    main_.time = std::clamp(seconds, 0.0, main_.clip->Length());
    const bool paused = main_.paused;
    if (AudioOutput* out = CurrentOutput(); out && main_.id) out->Stop(main_.id);
    // StartVoice leaves the id as it is when there is no AudioSystem, so the stopped one is
    // cleared here.
    main_.id = 0;
    StartVoice(main_, loop_);
    // The new output voice starts out playing. A nonzero id means StartVoice found a system, so
    // CurrentOutput is not null.
    if (paused && main_.id) CurrentOutput()->Pause(main_.id);
}

float AudioSource::EffectiveGain(float volumeScale) const {
    float gain = volume_ * volumeScale;
    if (const AudioMixer* m = mixer_.Get()) gain *= m->GroupGain(outputGroup_);
    return gain;
}

void AudioSource::OnEnable() {
    if (playOnAwake_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::StartVoice(Voice& voice, bool loop) {
    // The output loops only voices started at 0. After a seek to 3 s in a 10 s loop it plays to
    // the end once, and Advance then starts it again, looping.
    voice.outputLoops = loop && voice.time <= 0;
    voice.sentGain = EffectiveGain(voice.scale);
    AudioSystem* system = AudioSystem::Current();
    if (!system) return;
    VoiceStart start;
    start.clip = voice.clip;
    start.offset = voice.time;
    start.gain = voice.sentGain;
    start.pitch = voice.pitch;
    start.loop = voice.outputLoops;
    start.oneShot = &voice != &main_;
    start.source = Handle();
    start.sourceName = Owner().Name();
    voice.id = system->Output().Start(start);
    system->Track(*this);
}

void AudioSource::EndVoice(Voice& voice) {
    if (!voice.clip) return;
    // Stop comes before the reset, which drops both the id and the held reference to the clip.
    if (AudioOutput* out = CurrentOutput(); out && voice.id) out->Stop(voice.id);
    voice = Voice{};
}

void AudioSource::Advance(double seconds) {
    auto advance = [&](Voice& v, bool loop) {
        if (!v.clip || v.paused) return;
        // A negative pitch counts as 0: the clock stands still and the voice does not end by
        // itself.
        v.time += seconds * std::max(0.0f, v.pitch);
        const double length = v.clip->Length();
        if (v.time < length) return;
        // A clip of zero length ends even when looping, as fmod by 0 would give NaN.
        if (loop && length > 0) {
            // One long frame may pass several ends: 23 s in a 10 s clip becomes 3 s.
            v.time = std::fmod(v.time, length);
            if (!v.outputLoops) {  // the output stopped at the end: start it again, looping
                if (AudioOutput* out = CurrentOutput(); out && v.id) out->Stop(v.id);
                const double keep = v.time;
                // At time 0 StartVoice sets outputLoops, so later wraps need no restart.
                v.time = 0;
                StartVoice(v, true);
                v.time = keep;
            }
            return;
        }
        // Also silences an output still repeating the clip after loop_ was turned off.
        EndVoice(v);
    };
    advance(main_, loop_);
    for (auto& v : oneShots_) advance(v, false);
    // Erased after the loop, which would otherwise lose its iterators. IsPlaying counts any
    // unpaused entry, so ended ones must not stay.
    std::erase_if(oneShots_, [](const Voice& v) { return !v.clip; });
}

void AudioSource::SyncGains() {
    AudioOutput* out = CurrentOutput();
    if (!out) return;
    auto sync = [&](Voice& v) {
        if (!v.clip || !v.id) return;
        const float gain = EffectiveGain(v.scale);
        // Compared with the last level sent, so slow changes add up until they are sent.
        if (std::abs(gain - v.sentGain) < 1e-5f) return;
        v.sentGain = gain;
        out->SetGain(v.id, gain);
    };
    sync(main_);
    for (auto& v : oneShots_) sync(v);
}

}  // namespace engine
