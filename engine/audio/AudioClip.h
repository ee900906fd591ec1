#pragma once
// A sound loaded from the resource catalogue ("Sounds/coin" reads Sounds/coin.wav or .ogg).
// The clip keeps the file's bytes and what its header says (rate, channels, length); the
// sound device decodes the bytes on first play. The header is read here rather than by the
// device so that clip lengths, and everything timed by them, are the same with no device.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

class AudioClip : public Asset {
    ENGINE_ASSET(AudioClip)

public:
    enum class Format : uint8_t { Wav, OggVorbis };

    // Bounds on a clip from content. Decoded for the device (44.1 kHz stereo, 16 bits) a
    // clip takes about 10 MiB a minute, so these keep one clip under 110 MiB.
    static constexpr std::uintmax_t kMaxFileBytes = 32u << 20;
    static constexpr int kMaxSeconds = 600;
    static constexpr int kMaxChannels = 8;
    static constexpr int kMinFrequency = 1000, kMaxFrequency = 192000;

    // Reads a WAV (PCM or float) or Ogg Vorbis file; null with `error` set on a bad file or
    // one outside the bounds.
    static std::unique_ptr<AudioClip> FromFile(const std::filesystem::path& file,
                                               std::string& error);
    // The same from bytes in memory; `name` only appears in errors.
    static std::unique_ptr<AudioClip> FromBytes(std::vector<uint8_t> bytes, const std::string& name,
                                                std::string& error);

    Format GetFormat() const { return format_; }
    int Frequency() const { return frequency_; }  // sample frames per second
    int Channels() const { return channels_; }
    int64_t Samples() const { return samples_; }  // sample frames
    double Length() const {
        return frequency_ > 0 ? double(samples_) / frequency_ : 0.0;
    }  // seconds

    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    // Unique for the life of the process (the sound device caches decoded clips by it).
    uint64_t Id() const { return id_; }

private:
    AudioClip() = default;
    bool ReadWav(std::string& error);
    bool ReadOgg(std::string& error);
    // Refuses clips whose layout or length lies outside the bounds above.
    bool CheckBounds(std::string& error) const;

    std::vector<uint8_t> bytes_;
    Format format_ = Format::Wav;
    int frequency_ = 0;
    int channels_ = 0;
    int64_t samples_ = 0;
    int64_t decodedFramesBound_ = 0;  // most frames the decoder can make of the bytes
    uint64_t id_ = 0;
};

}  // namespace engine
