/*
 * Links three switches to the player profile and to the systems that obey them. At creation each
 * switch gets its handler and the stored value; from then on a flip runs the matching handler,
 * which writes the profile, asks for a save and then applies the change. The popup keeps no copy
 * of the settings itself.
 */
#include "src/ui/UIPopupSettings.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "sdk/haptics/Haptics.h"
#include "src/audio/AudioManager.h"
#include "src/player/UserData.h"
#include "src/ui/HomeScene.h"
#include "src/ui/UIControls.h"
#include "src/ui/UIPopupComingSoon.h"

namespace ropemaze {

namespace {

void BindToggle(const engine::Ref<engine::Toggle>& toggle, std::function<void(bool)> handler,
                bool value) {
    engine::Toggle* t = toggle.Get();
    // A switch missing from the layout is skipped, and its setting keeps the profile's value.
    if (!t) return;
    t->onValueChanged.AddListener(std::move(handler));
    // Set without notifying, or the handler just added would run for the stored value, saving the
    // profile again and perhaps playing the sound or the vibration while the popup is being
    // created.
    t->SetIsOnWithoutNotify(value);
}

}  // namespace

void UIPopupSettings::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("rct_panel", rct_panel);
    v("btn_close", btn_close);
    v("btn_restorePuurchase", btn_restorePuurchase);
    v("tgl_music", tgl_music);
    v("tgl_sfx", tgl_sfx);
    v("tgl_vibrate", tgl_vibrate);
}

void UIPopupSettings::OnCreate() {
    BindClick(btn_close, [this] { OnClickClose(); });
    BindClick(btn_restorePuurchase, [this] { OnClickRestorePurchase(); });
    const UserData& profile = UserData::Instance();
    BindToggle(
        tgl_music, [this](bool on) { OnToggleSettingMusic(on); }, profile.settings_Music);
    BindToggle(
        tgl_sfx, [this](bool on) { OnToggleSettingSFX(on); }, profile.settings_SFX);
    BindToggle(
        tgl_vibrate, [this](bool on) { OnToggleSettingVibrate(on); }, profile.settings_vibrate);
}

void UIPopupSettings::Show() {
    OpenPanel(rct_panel.Get());
}

void UIPopupSettings::OnClickClose() {
    ClosePanel(rct_panel.Get());
    PlayUISound(SFXId::ButtonGenericBack);
}

void UIPopupSettings::OnClickRestorePurchase() {
    // The popup is looked up on the home scene alone; with no home scene the press gives just the
    // click sound.
    if (HomeScene* home = HomeScene::Instance())
        if (UIPopupComingSoon* popup = home->popupComingSoon.Get()) popup->Show();
    PlayUISound(SFXId::ButtonGenericClick);
}

void UIPopupSettings::OnToggleSettingMusic(bool isOn) {
    UserData& profile = UserData::Instance();
    profile.settings_Music = isOn;
    profile.Save(false);
    if (AudioManager* audio = AudioManager::Instance()) audio->OnToggleSettingMusic(isOn);
}

void UIPopupSettings::OnToggleSettingSFX(bool isOn) {
    UserData& profile = UserData::Instance();
    profile.settings_SFX = isOn;
    profile.Save(false);
    if (AudioManager* audio = AudioManager::Instance()) audio->OnToggleSettingSFX(isOn);
    // Comes after the audio manager has been told, so that effects are already on when the sound
    // is asked for.
    if (isOn) PlayUISound(SFXId::ButtonSettingsSoundOn);
}

void UIPopupSettings::OnToggleSettingVibrate(bool isOn) {
    UserData& profile = UserData::Instance();
    profile.settings_vibrate = isOn;
    profile.Save(false);
    // Switching vibration on lets the player feel what it does.
    if (isOn) sdk::haptics::Haptics::PlayPreset(sdk::haptics::Preset::Success);
}

}  // namespace ropemaze
