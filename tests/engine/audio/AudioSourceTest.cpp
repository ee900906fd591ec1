/*
 * Checks AudioSource against the silent output, which logs what it is told as events and keeps a
 * table of live voices. A test makes a source through the fixture, gives it commands, steps frames
 * of fixed length, and compares the source's own state with what reached the output. Playback
 * advances with the stepped frames and not with real time, so the expected positions are exact
 * sums.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

using engine::AudioEvent;
using engine::AudioSource;
using engine::SceneObject;
using Kind = engine::AudioEvent::Kind;

// The base fixture has installed the silent output and loaded both clips before a test body runs,
// so the helpers here can rely on them.
class AudioSourceTest : public audio_test::AudioTest {
protected:
    // The component belongs to its new scene object, so the reference is good only while that
    // object lives. Setting the clip starts nothing and logs no event.
    AudioSource& MakeSource(const char* name = "player") {
        auto& s = SceneObject::Create(name).AddComponent<AudioSource>();
        s.SetClip(oneSecond);
        return s;
    }
    // Counts over the whole log since the fixture was built, not since the last call.
    int Count(Kind kind) const {
        int n = 0;
        for (const auto& e : output->Events()) n += e.kind == kind;
        return n;
    }
};

TEST_F(AudioSourceTest, PlaysOnUnscaledTimeAndEndsWithTheClip) {
    auto& source = MakeSource("music");
    engine::Time::SetTimeScale(0);  // audio does not stop with the game's clock
    source.Play();
    ASSERT_TRUE(source.IsPlaying());
    // Asserted rather than expected, because the next line indexes the log.
    ASSERT_EQ(output->Events().size(), 1u);
    const AudioEvent& start = output->Events()[0];
    EXPECT_EQ(start.kind, Kind::Start);
    EXPECT_EQ(start.clip, "Sounds/one_second");
    EXPECT_EQ(start.sourceName, "music");
    EXPECT_EQ(start.source, source.Handle());
    EXPECT_FLOAT_EQ(start.gain, 1.0f);

    // Seven steps reach 0.875 s. The eighth reaches 1.0 s, the clip's length, where the source
    // stops and its position returns to 0.
    Eighths(7);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_DOUBLE_EQ(source.Time(), 0.875);
    Eighths(1);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0);
    EXPECT_TRUE(output->LiveVoices().empty());
    EXPECT_EQ(output->Events().back().kind, Kind::Stop);
}

TEST_F(AudioSourceTest, LoopingClipWrapsAndKeepsOneVoice) {
    auto& source = MakeSource();
    source.SetLoop(true);
    source.Play();
    // Ten steps make 1.25 s: one full pass of the 1 s clip and 0.25 s of the next. The single
    // Start event shows that wrapping does not open a new voice.
    Eighths(10);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_DOUBLE_EQ(source.Time(), 0.25);
    ASSERT_EQ(output->LiveVoices().size(), 1u);
    EXPECT_TRUE(output->LiveVoices().begin()->second.started.loop);
    EXPECT_EQ(Count(Kind::Start), 1);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndResumeGoesOnFromIt) {
    auto& source = MakeSource();
    source.Play();
    Eighths(4);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    // A whole second goes by, enough to end the clip if the position still moved; it stays at 4 x
    // 0.125 = 0.5.
    Eighths(8);
    EXPECT_DOUBLE_EQ(source.Time(), 0.5);
    EXPECT_TRUE(output->LiveVoices().begin()->second.paused);

    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(Count(Kind::Pause), 1);
    EXPECT_EQ(Count(Kind::Resume), 1);
    EXPECT_EQ(Count(Kind::Start), 1);  // the same voice goes on: not restarted
    Eighths(3);
    EXPECT_DOUBLE_EQ(source.Time(), 0.875);
    Eighths(1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndStopCutsEveryVoice) {
    auto& source = MakeSource("sfx");
    // The clip and each one-shot have voices of their own, so one Play and two one-shots make
    // three, and none replaces another.
    source.Play();
    source.PlayOneShot(quarter);
    source.PlayOneShot(quarter, 0.5f);
    EXPECT_EQ(output->LiveVoices().size(), 3u);
    EXPECT_FLOAT_EQ(output->Events().back().gain, 0.5f);
    EXPECT_TRUE(output->Events().back().oneShot);

    Eighths(2);  // the one-shots end by themselves; the clip goes on
    EXPECT_EQ(output->LiveVoices().size(), 1u);
    EXPECT_TRUE(source.IsPlaying());

    source.PlayOneShot(quarter);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(output->LiveVoices().empty());
    // A stopped source stays quiet: nothing restarts on later frames.
    Eighths(4);
    EXPECT_TRUE(output->LiveVoices().empty());
}

TEST_F(AudioSourceTest, MixerLevelsReachTheOutputEachFrame) {
    engine::AudioMixer mixer;
    auto& source = MakeSource();
    source.SetOutput(&mixer, "Music");
    source.SetVolume(0.5f);
    source.Play();
    EXPECT_FLOAT_EQ(output->Events().back().gain, 0.5f);

    // The next frame carries the new level to the live voice: source volume 0.5 times mixer gain
    // 0.5 is 0.25.
    mixer.SetFloat("VolumeMusic", -6.0206f);
    Frame(0.0625f);
    const auto& voice = output->LiveVoices().begin()->second;
    EXPECT_NEAR(voice.gain, 0.25f, 1e-4f);
    EXPECT_EQ(output->Events().back().kind, Kind::Gain);

    mixer.SetFloat("VolumeMusic", -80);
    Frame(0.0625f);
    EXPECT_EQ(output->LiveVoices().begin()->second.gain, 0.0f);
    EXPECT_TRUE(source.IsPlaying());  // muted, not stopped

    // The frames in this test add up to 0.1875 s, well short of the clip's end, so no Stop event
    // can disturb the count.
    const size_t events = output->Events().size();
    Frame(0.0625f);
    EXPECT_EQ(output->Events().size(), events);  // unchanged levels are not sent again
}

TEST_F(AudioSourceTest, PitchSetsThePlaybackRateOfNewVoices) {
    auto& source = MakeSource();
    // At rate 2, three steps move the position by 0.375 x 2 = 0.75, and the fourth reaches the end
    // at 1.0. Had the later SetPitch(1) touched the live voice, the position would lag behind.
    source.SetPitch(2);
    source.Play();
    EXPECT_FLOAT_EQ(output->Events().back().pitch, 2.0f);
    source.SetPitch(1);  // the playing voice keeps its rate
    Eighths(3);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_DOUBLE_EQ(source.Time(), 0.75);
    Eighths(1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, SeekingRestartsTheVoiceAtTheNewPosition) {
    auto& source = MakeSource();
    source.Play();
    source.Pause();
    // Seeking while paused opens a voice at the new offset but leaves the source paused. Only 0.25
    // s then remains, which the two steps after UnPause use up.
    source.SetTime(0.75);
    EXPECT_DOUBLE_EQ(source.Time(), 0.75);
    EXPECT_TRUE(source.IsPaused());
    EXPECT_DOUBLE_EQ(output->LiveVoices().begin()->second.started.offset, 0.75);
    source.UnPause();
    Eighths(2);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, DisabledDestroyedOrInactiveSourcesAreSilent) {
    auto& source = MakeSource();
    source.Play();
    // Disabling cuts the voice at once, with no frame in between, and a disabled source ignores
    // both Play and PlayOneShot.
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(output->LiveVoices().empty());
    source.Play();
    source.PlayOneShot(quarter);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(output->LiveVoices().empty());

    source.SetEnabled(true);
    source.Play();
    // Destroy is carried out at the end of the frame, so a frame must run before the voices are
    // checked.
    source.Owner().Destroy();
    Frame();
    EXPECT_TRUE(output->LiveVoices().empty());

    // An inactive object's source waits; playing on awake starts it once it is activated.
    auto& object = SceneObject::Create("later");
    // Deactivated before the component is added, so that activation, and not the adding, is what
    // triggers play on awake, with the clip already set.
    object.SetActive(false);
    auto& waiting = object.AddComponent<AudioSource>();
    waiting.SetClip(oneSecond);
    waiting.SetPlayOnAwake(true);
    EXPECT_TRUE(output->LiveVoices().empty());
    object.SetActive(true);
    EXPECT_TRUE(waiting.IsPlaying());
    EXPECT_EQ(output->LiveVoices().size(), 1u);
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheOldOne) {
    auto& source = MakeSource();
    source.Play();
    // Changing the clip stops the voice but does not start the new clip; that takes another Play.
    source.SetClip(quarter);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_EQ(output->LiveVoices().begin()->second.started.clip, "Sounds/quarter");
    Eighths(2);
    EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
