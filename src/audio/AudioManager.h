#pragma once
// Background music and sound effects for the whole run of the application. One instance is
// kept across scene changes; an AudioManager in a later scene destroys itself at creation, so
// every scene may hold one (resources/AudioManager.json) and the first one wins.
//
// Music: every clip plays on a fresh pooled copy of `source_Music`'s object, faded in while
// the previous player fades out and goes back to the pool. Effects: one-shots on the shared
// 2D `source_SFX`, or on pooled positional copies of it. The player's switches mute through
// the mixer parameters "VolumeMusic" and "VolumeSFX" (decibels); with effects off nothing is
// played at all.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/AssetRef.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "src/foundation/Singleton.h"
#include "src/game/model/GameEnums.h"

namespace ropemaze {

class AudioManager : public Singleton<AudioManager> {
    ENGINE_TYPE(AudioManager)

public:
    static constexpr float kMusicVolume = 0.5f;      // a music player faded in
    static constexpr float kSfxOnDb = 0.0f;          // "VolumeSFX" with effects on
    static constexpr float kSfxOffDb = -80.0f;       // ... and off
    static constexpr float kGameStartFade = 1.0f;    // seconds of the cross-fade into a level
    static constexpr float kStopResumeFade = 0.25f;  // StopMusic / ResumeMusic

    // Template of a music player; lives on a child object, never on the manager's own.
    engine::Ref<engine::AudioSource> source_Music;
    // Plays every interface and gameplay one-shot in 2D; template of positional players.
    engine::Ref<engine::AudioSource> source_SFX;
    engine::AssetRef<engine::AudioMixer> mixerOutput;
    bool sfxIsOn = false;
    engine::Ref<engine::AudioSource> currentSourceMusic;  // the player now playing, if any

    void Fields(engine::FieldVisitor& v) override;
    void OnCreate() override;
    void OnStart() override;

    // The player's switches: at start, and from the settings popup.
    void OnToggleSettingMusic(bool isOn);
    void OnToggleSettingSFX(bool isOn);

    // Cross-fades to the in-level music over kGameStartFade seconds.
    void OnGameStart();
    // Cross-fades to `clip` over `fadeTime` seconds; the old and the new player overlap for
    // that long. The clip already playing restarts on a new player.
    void FadeMusic(engine::AudioClip* clip, float fadeTime);
    // Fades the current player to silence (it keeps playing) or back to kMusicVolume.
    void StopMusic();
    void ResumeMusic();
    void ReviveSuccess();

    // The clip GameConfig.SFXList gives for `sfx`; nothing when effects are off or no entry
    // matches. With length > 0 the shared source is stopped after that many seconds of
    // unscaled time, cutting every one-shot still playing on it.
    void PlayUISFX(SFXId sfx, float length = -1);
    void PlayUISFX(engine::AudioClip* clip, float length = -1);
    // A positional one-shot at `pos` with a pitch drawn from [minPitch, maxPitch], on a
    // pooled copy of the effect source that goes back once the clip has played.
    void PlaySFX(engine::AudioClip* clip, engine::Vector3 pos, float minPitch, float maxPitch);

    // SFXWin / SFXLose and PopupWin / PopupLose.
    void EndGame(bool win);
    void EndGamePopup(bool win);

private:
    // Fades the current player's volume, replacing any fade already running on it.
    void FadeCurrentTo(float volume, float seconds);
    void SetMixer(const char* parameter, float db);

    bool duplicate_ = false;  // a later instance on its way out
};

}  // namespace ropemaze
