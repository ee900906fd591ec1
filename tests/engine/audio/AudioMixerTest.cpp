/*
 * Exercises AudioMixer as a store of named decibel levels and as a tree of groups whose linear
 * gains derive from them. The plain tests work on mixers built in place or on the static
 * conversions; the asset test writes JSON under a temporary root and loads it back through
 * Resources. Converted gains are compared with a tolerance, while the silence read from GroupGain
 * is expected to be exactly 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/AudioMixer.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

using engine::AudioMixer;

TEST(AudioMixerTest, ExposesMusicAndSoundVolumesInDecibels) {
    AudioMixer mixer;
    // Starts away from 0, so reading 0 below proves that GetFloat wrote to it.
    float db = 123;
    ASSERT_TRUE(mixer.GetFloat("VolumeMusic", db));
    EXPECT_EQ(db, 0.0f);
    ASSERT_TRUE(mixer.SetFloat("VolumeMusic", -80));
    EXPECT_TRUE(mixer.GetFloat("VolumeMusic", db));
    EXPECT_EQ(db, -80.0f);
    EXPECT_EQ(mixer.GroupGain("Music"), 0.0f);  // -80 dB is silence
    EXPECT_EQ(mixer.GroupGain("SFX"), 1.0f);    // the other group is untouched

    // Gain is 10^(dB/20): -6.0206 / 20 is -0.30103, and 10 to that power is 0.5.
    ASSERT_TRUE(mixer.SetFloat("VolumeSFX", -6.0206f));
    EXPECT_NEAR(mixer.GroupGain("SFX"), 0.5f, 1e-4f);
}

TEST(AudioMixerTest, RefusesUnknownParametersAndClampsLevels) {
    AudioMixer mixer;
    float db = 7;
    EXPECT_FALSE(mixer.SetFloat("VolumeVoices", -10));
    EXPECT_FALSE(mixer.GetFloat("VolumeVoices", db));
    EXPECT_FALSE(mixer.GetFloat("", db));
    // Refused lookups must leave the caller's variable as it was.
    EXPECT_EQ(db, 7.0f);
    // NaN compares false with both limits, so clamping could not bring it into range; it has to be
    // refused.
    EXPECT_FALSE(mixer.SetFloat("VolumeMusic", std::numeric_limits<float>::quiet_NaN()));

    const std::pair<float, float> clamps[] = {{-200, -80}, {100, 20}, {-12.5f, -12.5f}};
    for (auto [set, expected] : clamps) {
        mixer.SetFloat("VolumeMusic", set);
        mixer.GetFloat("VolumeMusic", db);
        EXPECT_EQ(db, expected) << set;
    }
}

TEST(AudioMixerTest, DecibelConversions) {
    const std::pair<float, float> cases[] = {{0, 1},   {-6.0206f, 0.5f}, {20, 10},
                                             {-80, 0}, {-120, 0},        {-40, 0.01f}};
    for (auto [db, gain] : cases) {
        EXPECT_NEAR(AudioMixer::DbToGain(db), gain, 1e-4f) << db;
        // Both -80 and -120 give gain 0, so there is no single level to convert back to; the check
        // after the loop pins 0 to the floor of -80.
        if (gain > 0) {
            EXPECT_NEAR(AudioMixer::GainToDb(gain), db, 1e-3f) << gain;
        }
    }
    EXPECT_EQ(AudioMixer::GainToDb(0), -80.0f);
}

TEST(AudioMixerTest, GroupGainMultipliesDownTheTree) {
    AudioMixer mixer;
    // "Stingers" exposes no parameter, so its -6.0206 dB is fixed and only its parents' levels can
    // change what is heard.
    mixer.SetGroups({{"Master", "", "VolumeMaster", 0},
                     {"Music", "Master", "VolumeMusic", 0},
                     {"Stingers", "Music", "", -6.0206f}});
    mixer.SetFloat("VolumeMaster", -6.0206f);
    EXPECT_NEAR(mixer.GroupGain("Master"), 0.5f, 1e-4f);
    // 0.5 from Master, 1 from Music and 0.5 of its own multiply to 0.25.
    EXPECT_NEAR(mixer.GroupGain("Stingers"), 0.25f, 1e-4f);
    mixer.SetFloat("VolumeMusic", -80);
    EXPECT_EQ(mixer.GroupGain("Stingers"), 0.0f);
    // An unknown group gives unity gain, so a wrong name leaves a sound audible.
    EXPECT_EQ(mixer.GroupGain("NoSuchGroup"), 1.0f);

    // A parent loop in content must not hang.
    mixer.SetGroups({{"A", "B", "", -6.0206f}, {"B", "A", "", 0}});
    EXPECT_TRUE(std::isfinite(mixer.GroupGain("A")));
}

using AudioMixerAssetTest = audio_test::AudioTest;

TEST_F(AudioMixerAssetTest, LoadsItsGroupsFromAConfigurationAsset) {
    const std::string json = R"({ "type": "AudioMixer", "fields": { "groups": [
        { "name": "Master" },
        { "name": "Voices", "parent": "Master", "exposedVolume": "VolumeVoices", "volumeDb": -20 } ] } })";
    audio_test::WriteFile(root / "Audio/Mixer.json",
                          std::vector<uint8_t>(json.begin(), json.end()));
    auto* mixer = engine::Resources::Load<AudioMixer>("Audio/Mixer");
    ASSERT_NE(mixer, nullptr);
    ASSERT_EQ(mixer->Groups().size(), 2u);
    float db = 0;
    EXPECT_TRUE(mixer->GetFloat("VolumeVoices", db));
    EXPECT_EQ(db, -20.0f);
    EXPECT_FALSE(mixer->GetFloat("VolumeMusic", db));  // the content replaced the default groups
    EXPECT_EQ(engine::Resources::Load<AudioMixer>("Audio/Mixer"), mixer);  // one shared mixer

    const std::string empty = R"({ "type": "AudioMixer", "fields": {} })";
    audio_test::WriteFile(root / "Audio/Default.json",
                          std::vector<uint8_t>(empty.begin(), empty.end()));
    auto* standard = engine::Resources::Load<AudioMixer>("Audio/Default");
    ASSERT_NE(standard, nullptr);
    // With no "groups" field the mixer keeps its default groups and their parameters.
    EXPECT_TRUE(standard->GetFloat("VolumeMusic", db));
    EXPECT_TRUE(standard->GetFloat("VolumeSFX", db));
}

}  // namespace
