/*
 * Checks that audio clips report the right format, rate, channels and length, and that bad input
 * is refused with a null clip and an error naming it. WAV cases are built in memory from a small
 * spec, while the Ogg cases start from a fixture file. Damaged inputs are made by changing or
 * cutting a few bytes of a good file, so each case isolates one fault. The last test goes through
 * the resource catalogue, where a failure is logged instead of returned as text.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

using audio_test::MakeWav;
using audio_test::WavSpec;
using engine::AudioClip;

// The expected length is frames divided by rate, such as 22050 / 44100 = 0.5 s; channels do not
// enter into it. The last two cases must give the right length in spite of an extra chunk or a
// missing data size.
TEST(AudioClipTest, ReadsWavLayoutsAndLength) {
    struct Case {
        const char* name;
        WavSpec spec;
        int rate, channels;
        double length;
    };
    const Case cases[] = {
        {"mono 8-bit", {}, 8000, 1, 1.0},
        {"stereo 16-bit",
         {.rate = 44100, .channels = 2, .bits = 16, .frames = 22050},
         44100,
         2,
         0.5},
        {"odd chunk before data", {.frames = 4000, .extraOddChunk = true}, 8000, 1, 0.5},
        {"unset data size", {.frames = 2000, .unsetDataSize = true}, 8000, 1, 0.25},
    };
    for (const auto& c : cases) {
        std::string error;
        auto clip = AudioClip::FromBytes(MakeWav(c.spec), c.name, error);
        ASSERT_NE(clip, nullptr) << c.name << ": " << error;
        EXPECT_EQ(clip->GetFormat(), AudioClip::Format::Wav) << c.name;
        EXPECT_EQ(clip->Frequency(), c.rate) << c.name;
        EXPECT_EQ(clip->Channels(), c.channels) << c.name;
        EXPECT_DOUBLE_EQ(clip->Length(), c.length) << c.name;
    }
}

TEST(AudioClipTest, ReadsOggVorbisLengthFromTheLastPage) {
    std::string error;
    auto clip = AudioClip::FromFile(audio_test::FixtureDir() / "tone.ogg", error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->GetFormat(), AudioClip::Format::OggVorbis);
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_EQ(clip->Channels(), 1);
    // 11025 samples at 22050 per second give the 0.5 s checked next.
    EXPECT_EQ(clip->Samples(), 11025);
    EXPECT_DOUBLE_EQ(clip->Length(), 0.5);
}

TEST(AudioClipTest, RejectsBadFilesNamingThem) {
    auto wav = MakeWav({});
    auto noChannels = wav;
    // The count is a little-endian 16-bit value whose high byte is already 0, so clearing the low
    // byte makes it zero.
    noChannels[22] = 0;  // channel count of the format chunk
    // 12 bytes of RIFF header, 8 of chunk header and 16 of format fields: the cut falls just
    // before the data chunk.
    std::vector<uint8_t> noData(wav.begin(), wav.begin() + 36);
    std::vector<uint8_t> avi = wav;
    // Bytes 8 to 11 hold the RIFF form type, so this stays a valid RIFF header but no longer says
    // WAVE.
    std::copy_n("AVI ", 4, avi.begin() + 8);
    std::vector<uint8_t> ogg;
    {
        std::ifstream in(audio_test::FixtureDir() / "tone.ogg", std::ios::binary);
        ogg.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // An Ogg page header takes at least 27 bytes, so 20 cannot hold one.
    std::vector<uint8_t> oggCut(ogg.begin(), ogg.begin() + 20);
    std::vector<uint8_t> notVorbis = ogg;
    // Byte 26 is the number of entries in the segment table that starts at 27. The packet follows
    // the table and opens with a type byte, which puts the codec name at 28 plus that number.
    notVorbis[28 + notVorbis[26]] = 'X';  // first letter of "vorbis" in the first packet

    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"empty.wav", {}},
        {"zero-channels.wav", noChannels},
        {"no-data.wav", noData},
        {"avi.wav", avi},
        {"cut.ogg", oggCut},
        {"opus.ogg", notVorbis},
        {"text.wav", {'h', 'i', '!'}},
    };
    for (const auto& [name, bytes] : cases) {
        std::string error;
        EXPECT_EQ(AudioClip::FromBytes(bytes, name, error), nullptr) << name;
        EXPECT_NE(error.find(name), std::string::npos) << error;
    }
}

// Each case breaks one bound, and the message must give both the clip's name and the offending
// value or limit: 660000 frames at 1000 Hz are 660 s.
TEST(AudioClipTest, RefusesClipsPastTheBounds) {
    struct Case {
        const char* name;
        WavSpec spec;
        const char* expected;
    };
    const Case cases[] = {
        {"eleven minutes.wav", {.rate = 1000, .frames = 660000}, "more than the 600 s"},
        {"rate too low.wav", {.rate = 999}, "a rate of 999"},
        {"sixteen channels.wav", {.channels = 16}, "16 channels"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(AudioClip::FromBytes(MakeWav(c.spec), c.name, error), nullptr) << c.name;
        EXPECT_NE(error.find(c.name), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    std::string error;
    // Exactly 600 s at exactly 1000 Hz is accepted, so both bounds are inclusive.
    EXPECT_NE(AudioClip::FromBytes(MakeWav({.rate = 1000, .frames = 600000}), "ten", error),
              nullptr)
        << error;
}

using AudioClipLoadTest = audio_test::AudioTest;

// GoogleTest does not allow TEST and TEST_F in one suite, so the tests with a fixture need a suite
// name of their own.
TEST_F(AudioClipLoadTest, LoadsByPathFromTheCatalogue) {
    audio_test::WriteFile(root / "Music/tone.ogg", [] {
        std::ifstream in(audio_test::FixtureDir() / "tone.ogg", std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>());
    }());
    audio_test::WriteFile(root / "Sounds/broken.wav", {'n', 'o', 'p', 'e'});

    ASSERT_NE(oneSecond, nullptr);
    EXPECT_EQ(oneSecond->Path(), "Sounds/one_second");
    auto* tone = engine::Resources::Load<AudioClip>("Music/tone");
    ASSERT_NE(tone, nullptr);
    EXPECT_DOUBLE_EQ(tone->Length(), 0.5);
    EXPECT_NE(tone->Id(), oneSecond->Id());

    engine::LogCapture log;
    EXPECT_EQ(engine::Resources::Load<AudioClip>("Sounds/broken"), nullptr);
    // The log is checked before the missing path is loaded, so the single line belongs to the
    // broken file alone. Load takes the path without an extension, yet the message names the
    // actual file.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_TRUE(log.Contains("broken.wav"));
    EXPECT_EQ(engine::Resources::Load<AudioClip>("Sounds/missing"), nullptr);
}

}  // namespace
