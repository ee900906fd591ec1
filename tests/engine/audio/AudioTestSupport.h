#pragma once
// Helpers for the audio tests: WAV files written on the spot, and an engine with the silent
// output whose resource root is a temporary folder holding a few clips.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/Resources.h"
#include "tests/support/TestEngine.h"

namespace audio_test {

struct WavSpec {
    int rate = 8000;
    int channels = 1;
    int bits = 8;
    uint32_t frames = 8000;
    bool extraOddChunk = false;  // a 3-byte LIST chunk (padded) before the data
    bool unsetDataSize = false;  // data size 0xFFFFFFFF, as streaming writers leave it
};

inline void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
inline void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xffff);
    Put16(b, v >> 16);
}
inline void PutTag(std::vector<uint8_t>& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

inline std::vector<uint8_t> MakeWav(const WavSpec& s) {
    const uint32_t block = uint32_t(s.channels * s.bits / 8);
    const uint32_t dataSize = s.frames * block;
    std::vector<uint8_t> b;
    PutTag(b, "RIFF");
    Put32(b, 0);  // patched below
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, uint32_t(s.channels));
    Put32(b, uint32_t(s.rate));
    Put32(b, uint32_t(s.rate) * block);
    Put16(b, block);
    Put16(b, uint32_t(s.bits));
    if (s.extraOddChunk) {
        PutTag(b, "LIST");
        Put32(b, 3);
        b.insert(b.end(), {'a', 'b', 'c', 0});
    }
    PutTag(b, "data");
    Put32(b, s.unsetDataSize ? 0xffffffffu : dataSize);
    for (uint32_t i = 0; i < dataSize; ++i)
        b.push_back(uint8_t(s.bits == 8 ? 128 + (i % 16) : i % 7));
    const uint32_t riff = uint32_t(b.size() - 8);
    for (int i = 0; i < 4; ++i) b[4 + i] = uint8_t(riff >> (8 * i));
    return b;
}

inline void WriteFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

inline std::filesystem::path FixtureDir() {
    return std::filesystem::path(__FILE__).parent_path() / "fixtures";
}

// An engine with the silent output and a resource root of its own holding
// "Sounds/one_second" (1 s) and "Sounds/quarter" (0.25 s), both WAV at 8000 Hz.
class AudioTest : public testing_support::EngineTest {
protected:
    AudioTest() : root(testing_support::MakeTempDir("ropemaze-audio")) {
        engine::RegisterAudioTypes();
        WriteFile(root / "Sounds/one_second.wav", MakeWav({}));
        WriteFile(root / "Sounds/quarter.wav", MakeWav({.frames = 2000}));
        engine::Resources::SetRoot(root);
        output = &static_cast<engine::NullAudioOutput&>(
            engine.AddSystem<engine::AudioSystem>(std::make_unique<engine::NullAudioOutput>())
                .Output());
        oneSecond = engine::Resources::Load<engine::AudioClip>("Sounds/one_second");
        quarter = engine::Resources::Load<engine::AudioClip>("Sounds/quarter");
    }
    ~AudioTest() override {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    // Frames of 1/8 s: exact in binary, so clip ends fall on known frames.
    void Eighths(int n) { Frames(n, 0.125f); }

    std::filesystem::path root;
    engine::NullAudioOutput* output = nullptr;
    engine::AudioClip* oneSecond = nullptr;
    engine::AudioClip* quarter = nullptr;
};

}  // namespace audio_test
