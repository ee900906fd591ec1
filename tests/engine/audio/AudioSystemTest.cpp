#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

using engine::AudioSource;
using engine::AudioSystem;

// Sets SDL's audio driver for one test and puts the old value back.
class DriverOverride {
public:
    explicit DriverOverride(const char* driver) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~DriverOverride() {
        if (old_)
            setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::optional<std::string> old_;
};

using AudioSystemTest = testing_support::EngineTest;

TEST_F(AudioSystemTest, WithoutADeviceFallsBackToSilenceWithOneLine) {
    DriverOverride driver("no-such-driver");
    engine::LogCapture log;
    auto& system = engine.AddSystem<AudioSystem>();
    EXPECT_FALSE(system.HasDevice());
    EXPECT_EQ(system.Output().Name(), "silence");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_TRUE(log.Contains("no sound device"));

    // The game goes on: clips play on the clock as they would with a device.
    std::string error;
    auto clip = engine::AudioClip::FromBytes(audio_test::MakeWav({.frames = 2000}), "beep", error);
    ASSERT_NE(clip, nullptr);
    auto& source = engine::SceneObject::Create("s").AddComponent<AudioSource>();
    source.SetClip(clip.get());
    source.Play();
    Frames(1, 0.125f);
    EXPECT_TRUE(source.IsPlaying());
    Frames(1, 0.125f);
    EXPECT_FALSE(source.IsPlaying());
}

// The real output over SDL's dummy device: clips decode and play, and the state follows the
// same clock as in silence.
class SdlOutputTest : public audio_test::AudioTest {};

TEST_F(SdlOutputTest, PlaysWavAndOggThroughTheDevice) {
    DriverOverride driver("dummy");
    audio_test::WriteFile(root / "Music/tone.ogg", [] {
        std::ifstream in(audio_test::FixtureDir() / "tone.ogg", std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>());
    }());
    engine::Engine device;  // an engine of its own, with the device output
    engine::Resources::SetRoot(root);
    engine::RegisterAudioTypes();
    engine::LogCapture log;
    auto& system = device.AddSystem<AudioSystem>();
    ASSERT_TRUE(system.HasDevice()) << "SDL's dummy audio driver did not open";
    EXPECT_EQ(system.Output().Name(), "SDL_mixer");

    auto* wav = engine::Resources::Load<engine::AudioClip>("Sounds/one_second");
    auto* ogg = engine::Resources::Load<engine::AudioClip>("Music/tone");
    ASSERT_NE(ogg, nullptr);
    auto& music = engine::SceneObject::Create("music").AddComponent<AudioSource>();
    music.SetClip(ogg);
    music.SetLoop(true);
    music.Play();
    auto& sfx = engine::SceneObject::Create("sfx").AddComponent<AudioSource>();
    sfx.SetPitch(1.5f);
    sfx.PlayOneShot(wav);
    sfx.PlayOneShot(wav, 0.3f);
    for (int i = 0; i < 40; ++i) sfx.PlayOneShot(wav);  // more voices than the first channels
    music.Pause();
    music.SetTime(0.25);
    music.UnPause();
    device.StepFrames(3, 0.125f);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(sfx.IsPlaying());
    device.StepFrames(3, 0.125f);
    EXPECT_FALSE(sfx.IsPlaying());  // 1 s at 1.5 times the rate is over after 0.75 s
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
}

}  // namespace
