#pragma once
// Plays clips from a point of the scene: one main clip (play, pause, resume, stop, loop,
// seek) and any number of overlapping one-shots. The source keeps its own clock, advanced by
// the AudioSystem on unscaled time, so whether a clip is playing, where it is and when it
// ends are the same with or without a sound device. Without an AudioSystem in the engine a
// source keeps its state but its clock does not move.
//
// A disabled source, or one on an inactive object, plays nothing; disabling it stops it.

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
    ENGINE_TYPE(AudioSource)

public:
    ~AudioSource() override;
    void Fields(FieldVisitor& v) override;

    AudioClip* Clip() const { return clip_.Get(); }
    // A new clip stops the one playing (one-shots go on).
    void SetClip(AudioClip* clip);
    float Volume() const { return volume_; }
    void SetVolume(float volume);  // 0 to 1
    // Playback rate of voices started from now on (2 = an octave up, twice as fast).
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch) { pitch_ = pitch; }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    // 0 = flat 2D, 1 = fully positional. Kept as a value: output is not spatialised.
    float SpatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend) { spatialBlend_ = blend; }
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    // The mixer group this source plays into; no mixer: full level.
    AudioMixer* Mixer() const { return mixer_.Get(); }
    const std::string& OutputGroup() const { return outputGroup_; }
    void SetOutput(AudioMixer* mixer, std::string group);

    // Starts the clip from the beginning (restarting it if it plays); nothing without a clip.
    void Play();
    // Ends the clip and every one-shot.
    void Stop();
    // Holds the clip and the one-shots where they are; UnPause goes on from there.
    void Pause();
    void UnPause();
    // Plays a clip over whatever plays already, at volume times volumeScale.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);

    // The clip or a one-shot is playing and not paused.
    bool IsPlaying() const;
    bool IsPaused() const;
    // Position of the clip in seconds; 0 when it is not playing.
    double Time() const { return main_.clip ? main_.time : 0.0; }
    // Moves a playing or paused clip to `seconds`; ignored when there is no clip playing.
    void SetTime(double seconds);

    // Linear level a voice is sent at: volume, one-shot scale and the mixer groups.
    float EffectiveGain(float volumeScale = 1.0f) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;

    struct Voice {
        const AudioClip* clip = nullptr;  // null: no voice
        AssetRef<AudioClip> held;         // the clip, kept while the voice plays it
        double time = 0;                  // seconds into the clip
        float scale = 1;
        float pitch = 1;
        bool paused = false;
        bool outputLoops = false;  // the output repeats it by itself
        VoiceId id = 0;
        float sentGain = -1;
    };

    // Called by the AudioSystem once per frame.
    void Advance(double seconds);
    void SyncGains();
    bool HasVoices() const { return main_.clip || !oneShots_.empty(); }

    // Starts the output's voice for `voice` at its time and pitch (also on restarts).
    void StartVoice(Voice& voice, bool loop);
    void EndVoice(Voice& voice);
    bool CanPlay() const;

    AssetRef<AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool playOnAwake_ = false;
    float spatialBlend_ = 0;
    AssetRef<AudioMixer> mixer_;
    std::string outputGroup_;

    Voice main_;
    std::vector<Voice> oneShots_;
    bool tracked_ = false;  // in the AudioSystem's list of sources with voices
};

}  // namespace engine
