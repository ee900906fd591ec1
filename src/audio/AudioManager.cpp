#include "src/audio/AudioManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "src/foundation/ObjectPoolManager.h"
#include "src/game/model/GameConfig.h"
#include "src/player/UserData.h"

namespace ropemaze {

using engine::AudioClip;
using engine::AudioSource;
using engine::Tween;

void AudioManager::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("source_Music", source_Music);
    v("source_SFX", source_SFX);
    v("mixerOutput", mixerOutput);
    v("sfxIsOn", sfxIsOn);
}

void AudioManager::OnCreate() {
    // Every scene may carry a manager so that any scene can be started on its own; the one
    // made first keeps playing and the others remove themselves with their whole object.
    duplicate_ = !KeepFirstAcrossScenes();
}

void AudioManager::OnStart() {
    if (duplicate_) return;
    const UserData& profile = UserData::Instance();
    sfxIsOn = profile.settings_SFX;
    OnToggleSettingMusic(profile.settings_Music);
    OnToggleSettingSFX(profile.settings_SFX);
}

void AudioManager::SetMixer(const char* parameter, float db) {
    engine::AudioMixer* mixer = mixerOutput.Get();
    if (!mixer) return;
    if (!mixer->SetFloat(parameter, db))
        engine::Log::Warning(std::string("AudioManager: the mixer exposes no ") + parameter);
}

void AudioManager::OnToggleSettingMusic(bool isOn) {
    const GameConfig* config = GameConfig::Instance();
    const engine::Vector2 levels = config ? config->musicVolumeDb : engine::Vector2{-80, 0};
    if (AudioSource* music = currentSourceMusic.Get()) {
        // Paused rather than muted only, so switching back on goes on where it stopped.
        if (isOn)
            music->UnPause();
        else
            music->Pause();
    }
    // Set even with no player yet: a player made later plays under this level.
    SetMixer("VolumeMusic", isOn ? levels.y : levels.x);
}

void AudioManager::OnToggleSettingSFX(bool isOn) {
    sfxIsOn = isOn;
    SetMixer("VolumeSFX", isOn ? kSfxOnDb : kSfxOffDb);
}

void AudioManager::OnGameStart() {
    const GameConfig* config = GameConfig::Instance();
    FadeMusic(config ? config->music_battle.Get() : nullptr, kGameStartFade);
}

void AudioManager::FadeMusic(AudioClip* clip, float fadeTime) {
    if (AudioSource* old = currentSourceMusic.Get()) {
        // The old player may still be fading in: that fade must not fight the fade-out, which
        // therefore starts from wherever the fade-in had got to.
        Tween::KillTarget(*old);
        engine::Ref<AudioSource> oldRef(old);
        Tween::Volume(*old, 0.0f, fadeTime).OnComplete([oldRef] {
            if (AudioSource* s = oldRef.Get()) {
                s->Stop();
                ObjectPoolManager::Unspawn(&s->Owner());
            }
        });
    }
    currentSourceMusic.Reset();
    AudioSource* player = source_Music ? ObjectPoolManager::Spawn(source_Music.Get()) : nullptr;
    if (!player) return;  // no template or no pool: logged there, the game goes on silent
    // Music outlives the scene that started it, so the next scene's clip cross-fades with
    // it instead of starting from silence.
    engine::Engine::Current().Scenes().KeepAcrossScenes(player->Owner());
    currentSourceMusic = player;
    player->SetClip(clip);
    player->Play();
    player->SetVolume(0.0f);
    Tween::Volume(*player, kMusicVolume, fadeTime);
}

void AudioManager::FadeCurrentTo(float volume, float seconds) {
    AudioSource* music = currentSourceMusic.Get();
    if (!music) return;
    Tween::KillTarget(*music);
    Tween::Volume(*music, volume, seconds);
}

void AudioManager::StopMusic() {
    FadeCurrentTo(0.0f, kStopResumeFade);
}
void AudioManager::ResumeMusic() {
    FadeCurrentTo(kMusicVolume, kStopResumeFade);
}
void AudioManager::ReviveSuccess() {
    FadeCurrentTo(kMusicVolume, kStopResumeFade);
}

void AudioManager::PlayUISFX(SFXId sfx, float length) {
    if (!sfxIsOn) return;
    AudioClip* clip = nullptr;
    if (const GameConfig* config = GameConfig::Instance()) {
        for (const auto& entry : config->SFXList) {
            if (entry.Id == sfx) {
                clip = entry.Clip.Get();
                break;
            }
        }
    }
    PlayUISFX(clip, length);
}

void AudioManager::PlayUISFX(AudioClip* clip, float length) {
    // The switch is honoured here too, so a caller holding a clip of its own cannot play
    // effects the player turned off.
    if (!sfxIsOn || !clip) return;
    AudioSource* sfx = source_SFX.Get();
    if (!sfx) return;
    sfx->SetSpatialBlend(0.0f);
    sfx->PlayOneShot(clip);
    if (length > 0) {
        engine::Ref<AudioSource> sfxRef(sfx);
        Tween::DelayedCall(length,
                           [sfxRef] {
                               if (AudioSource* s = sfxRef.Get()) s->Stop();
                           })
            .SetUnscaled()
            .SetTarget(sfx);
    }
}

void AudioManager::PlaySFX(AudioClip* clip, engine::Vector3 pos, float minPitch, float maxPitch) {
    if (!sfxIsOn || !clip) return;
    AudioSource* player =
        source_SFX ? ObjectPoolManager::Spawn(source_SFX.Get(), pos, engine::Quaternion::Identity(),
                                              static_cast<float>(clip->Length()))
                   : nullptr;
    if (!player) return;
    player->SetPitch(engine::Random::Range(minPitch, maxPitch));
    player->SetSpatialBlend(1.0f);
    player->Owner().GetTransform().SetPosition(pos);
    player->PlayOneShot(clip);
}

void AudioManager::EndGame(bool win) {
    PlayUISFX(win ? SFXId::SFXWin : static_cast<SFXId>(static_cast<int32_t>(SFXId::SFXWin) + 1));
}

void AudioManager::EndGamePopup(bool win) {
    PlayUISFX(win ? SFXId::PopupWin
                  : static_cast<SFXId>(static_cast<int32_t>(SFXId::PopupWin) + 1));
}

}  // namespace ropemaze
