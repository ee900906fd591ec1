// The settings popup on the home screen, switched by the finger: each switch writes the
// profile, which is saved, and takes effect at once; the switches start from the profile.

#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "sdk/haptics/Haptics.h"
#include "src/audio/AudioManager.h"
#include "src/ui/UIPopupComingSoon.h"
#include "src/ui/UIPopupSettings.h"
#include "tests/src/game/screens/ScreenFixture.h"

namespace {

using ropemaze::UIPopupSettings;
using ropemaze::UserData;

class UIPopupSettingsTest : public ui_test::ScreenTest {
protected:
    // Also sets home_, so a test must call this before it uses that pointer. Profile values that
    // the switches should start from have to be written before the call.
    UIPopupSettings& OpenSettings() {
        home_ = &OpenHome();
        Tap(home_->btn_settings);
        Settle();
        return *home_->popupSettings.Get();
    }
    float Mixer(const char* parameter) {
        // Starts at 1, a level no test expects, so a parameter that is not found and leaves the
        // variable alone cannot pass for 0 or -80.
        float db = 1;
        ropemaze::AudioManager::Instance()->mixerOutput->GetFloat(parameter, db);
        return db;
    }
    // The profile as it is on disk now.
    UserData Saved() {
        Frame();  // the deferred save runs in the next frame's update
        // The file is read only once the pending saves have finished; otherwise the load could see
        // the state before the switch.
        UserData::WaitForSaves();
        // This is a separate object from the live profile, so a change that reached memory but not
        // the disk shows up.
        return UserData::Load();
    }

    ropemaze::HomeScene* home_ = nullptr;
};

TEST_F(UIPopupSettingsTest, TheSwitchesStartFromTheProfile) {
    // A mix of values, unlike a new player's all-on settings, so switches left at their defaults
    // or all tied to one field would be noticed.
    Profile().settings_Music = false;
    Profile().settings_SFX = true;
    Profile().settings_vibrate = false;
    UIPopupSettings& settings = OpenSettings();
    EXPECT_FALSE(settings.tgl_music->IsOn());
    EXPECT_TRUE(settings.tgl_sfx->IsOn());
    EXPECT_FALSE(settings.tgl_vibrate->IsOn());
}

TEST_F(UIPopupSettingsTest, EachSwitchIsWrittenToTheProfileAndSaved) {
    UIPopupSettings& settings = OpenSettings();
    struct Case {
        const char* name;
        engine::Ref<engine::Toggle> toggle;
        // A pointer to member lets one loop read the matching field in both the live and the saved
        // profile.
        bool UserData::*field;
    };
    for (const Case& c : {Case{"music", settings.tgl_music, &UserData::settings_Music},
                          Case{"sfx", settings.tgl_sfx, &UserData::settings_SFX},
                          Case{"vibrate", settings.tgl_vibrate, &UserData::settings_vibrate}}) {
        SCOPED_TRACE(c.name);
        // The first tap is expected to switch off, which holds only if the field starts on.
        ASSERT_TRUE(Profile().*c.field) << "a new player has every switch on";
        Tap(c.toggle);
        EXPECT_FALSE(c.toggle->IsOn());
        EXPECT_FALSE(Profile().*c.field);
        EXPECT_FALSE(Saved().*c.field);
        // The second tap checks that switching on is saved too, and leaves the setting as the case
        // found it.
        Tap(c.toggle);
        EXPECT_TRUE(Profile().*c.field);
        EXPECT_TRUE(Saved().*c.field);
    }
}

TEST_F(UIPopupSettingsTest, MusicOffMutesAndPausesTheHomeMusicAndOnBringsItBack) {
    UIPopupSettings& settings = OpenSettings();
    // The same source is watched through both taps: the music must be paused and resumed, not
    // replaced by a new source.
    engine::AudioSource* music = ropemaze::AudioManager::Instance()->currentSourceMusic.Get();
    ASSERT_NE(music, nullptr);
    Tap(settings.tgl_music);
    // At -80 dB the amplitude is 10^(-80/20) = 0.0001 of the original, practically silence; 0 dB
    // leaves it unchanged.
    EXPECT_FLOAT_EQ(Mixer("VolumeMusic"), -80);
    EXPECT_TRUE(music->IsPaused());
    Tap(settings.tgl_music);
    EXPECT_FLOAT_EQ(Mixer("VolumeMusic"), 0);
    EXPECT_FALSE(music->IsPaused());
}

TEST_F(UIPopupSettingsTest, SoundsOffAreSilentAndOnPlaysTheSwitchSound) {
    UIPopupSettings& settings = OpenSettings();
    // Opening the screens and the popup may already have started sounds, so the record is emptied
    // before the switch is touched.
    Audio().ClearEvents();
    Tap(settings.tgl_sfx);
    EXPECT_FLOAT_EQ(Mixer("VolumeSFX"), -80);
    for (const engine::AudioEvent& e : Audio().Events())
        EXPECT_NE(e.kind, engine::AudioEvent::Kind::Start)
            << "switching sounds off plays " << e.clip;
    Tap(settings.tgl_sfx);
    EXPECT_FLOAT_EQ(Mixer("VolumeSFX"), 0);
    EXPECT_TRUE(Played("Audio/SFX/ButtonSettingsSoundOn"));
}

TEST_F(UIPopupSettingsTest, VibrationOnPlaysTheSuccessPresetOnceAndOffPlaysNothing) {
    UIPopupSettings& settings = OpenSettings();  // a fresh profile vibrates
    // Drops whatever was recorded on the way here, since the comparison at the end is with the
    // complete record.
    sdk::haptics::Haptics::ClearRecord();
    Tap(settings.tgl_vibrate);
    EXPECT_TRUE(sdk::haptics::Haptics::Played().empty());
    // The record still holds whatever the switch-off did, so a list of exactly one Success covers
    // both taps.
    Tap(settings.tgl_vibrate);
    EXPECT_EQ(sdk::haptics::Haptics::Played(),
              std::vector<sdk::haptics::Preset>{sdk::haptics::Preset::Success});
}

TEST_F(UIPopupSettingsTest, RestorePurchasesIsComingSoonAndCloseHidesThePopup) {
    UIPopupSettings& settings = OpenSettings();
    Tap(settings.btn_restorePuurchase);
    Settle();
    EXPECT_TRUE(home_->popupComingSoon->IsOpen());
    // Closed before the settings popup below it, whose close button must be uncovered for Tap.
    Tap(home_->popupComingSoon->btn_close);
    Settle();
    EXPECT_FALSE(home_->popupComingSoon->IsOpen());

    // Cleared so that the back sound belongs to this button and not to the coming-soon popup
    // closed just before.
    Audio().ClearEvents();
    Tap(settings.btn_close);
    Settle();
    EXPECT_FALSE(settings.IsOpen());
    EXPECT_TRUE(Played("Audio/SFX/ButtonGenericBack"));
}

}  // namespace
