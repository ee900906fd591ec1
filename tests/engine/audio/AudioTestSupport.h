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

// Writes into a buffer sized up front (growing a vector byte by byte trips a false -O3
// overflow warning in g++ 12).
class ByteWriter {
public:
    explicit ByteWriter(size_t size) : bytes_(size) {}
    void U16(uint32_t v) {
        bytes_[at_++] = uint8_t(v);
        bytes_[at_++] = uint8_t(v >> 8);
    }
    void U32(uint32_t v) {
        U16(v & 0xffff);
        U16(v >> 16);
    }
    void Tag(const char* tag) {
        for (int i = 0; i < 4; ++i) bytes_[at_++] = uint8_t(tag[i]);
    }
    void Byte(uint8_t v) { bytes_[at_++] = v; }
    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
    size_t at_ = 0;
};

inline std::vector<uint8_t> MakeWav(const WavSpec& s) {
    const uint32_t block = uint32_t(s.channels * s.bits / 8);
    const uint32_t dataSize = s.frames * block;
    const uint32_t extra = s.extraOddChunk ? 12 : 0;
    const uint32_t total = 44 + extra + dataSize;
    ByteWriter w(total);
    w.Tag("RIFF");
    w.U32(total - 8);
    w.Tag("WAVE");
    w.Tag("fmt ");
    w.U32(16);
    w.U16(1);
    w.U16(uint32_t(s.channels));
    w.U32(uint32_t(s.rate));
    w.U32(uint32_t(s.rate) * block);
    w.U16(block);
    w.U16(uint32_t(s.bits));
    if (s.extraOddChunk) {
        w.Tag("LIST");
        w.U32(3);
        for (uint8_t c : {'a', 'b', 'c', '\0'}) w.Byte(c);
    }
    w.Tag("data");
    w.U32(s.unsetDataSize ? 0xffffffffu : dataSize);
    for (uint32_t i = 0; i < dataSize; ++i) w.Byte(uint8_t(s.bits == 8 ? 128 + (i % 16) : i % 7));
    return w.Take();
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
