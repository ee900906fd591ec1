#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>

#include "engine/core/BoundedFile.h"

namespace engine {

namespace {

std::atomic<uint64_t> gNextClipId{1};

uint32_t U16(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8;
}
uint32_t U32(const uint8_t* p) {
    return U16(p) | U16(p + 2) << 16;
}
uint64_t U64(const uint8_t* p) {
    return uint64_t(U32(p)) | uint64_t(U32(p + 4)) << 32;
}

bool StartsWith(const std::vector<uint8_t>& b, size_t at, const char* tag, size_t n) {
    return b.size() >= at + n && std::equal(tag, tag + n, b.begin() + static_cast<long>(at));
}

}  // namespace

std::unique_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& file,
                                               std::string& error) {
    std::vector<uint8_t> bytes;
    const BoundedFileRead read = ReadBoundedFile(file, kMaxFileBytes, bytes);
    if (!read.Ok()) {
        error = read.Problem(file, kMaxFileBytes, "a sound file");
        return nullptr;
    }
    return FromBytes(std::move(bytes), file.string(), error);
}

std::unique_ptr<AudioClip> AudioClip::FromBytes(std::vector<uint8_t> bytes, const std::string& name,
                                                std::string& error) {
    std::unique_ptr<AudioClip> clip(new AudioClip());
    if (bytes.size() > kMaxFileBytes) {
        error = name + ": " + std::to_string(bytes.size()) + " bytes, more than the " +
                std::to_string(kMaxFileBytes) + " a sound file may have";
        return nullptr;
    }
    clip->bytes_ = std::move(bytes);
    bool ok = false;
    std::string why;
    if (StartsWith(clip->bytes_, 0, "RIFF", 4)) {
        ok = clip->ReadWav(why);
    } else if (StartsWith(clip->bytes_, 0, "OggS", 4)) {
        ok = clip->ReadOgg(why);
    } else {
        why = "neither a WAV nor an Ogg file";
    }
    if (ok) ok = clip->CheckBounds(why);
    if (!ok) {
        error = name + ": " + why;
        return nullptr;
    }
    clip->id_ = gNextClipId++;
    return clip;
}

// RIFF/WAVE: a "fmt " chunk with the layout of a sample frame, a "data" chunk with the frames.
// Chunks are padded to an even size; other chunks (LIST, fact, ...) are skipped.
bool AudioClip::ReadWav(std::string& error) {
    const auto& b = bytes_;
    if (!StartsWith(b, 8, "WAVE", 4)) {
        error = "RIFF file that is not WAVE";
        return false;
    }
    uint32_t blockAlign = 0;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const uint8_t* chunk = b.data() + at;
        const uint64_t size = U32(chunk + 4);
        const size_t body = at + 8;
        if (StartsWith(b, at, "fmt ", 4)) {
            if (size < 16 || body + 16 > b.size()) break;
            format_ = Format::Wav;
            channels_ = static_cast<int>(U16(b.data() + body + 2));
            frequency_ = static_cast<int>(U32(b.data() + body + 4));
            blockAlign = U16(b.data() + body + 12);
            haveFormat = true;
        } else if (StartsWith(b, at, "data", 4)) {
            if (!haveFormat) {
                error = "data before the format chunk";
                return false;
            }
            if (channels_ <= 0 || frequency_ <= 0 || blockAlign == 0) {
                error = "format chunk without channels, rate or frame size";
                return false;
            }
            // Writers that stream leave the size unset: the data runs to the end of the file.
            const uint64_t available = b.size() - body;
            samples_ = static_cast<int64_t>(std::min<uint64_t>(size, available) / blockAlign);
            return true;
        }
        at = body + size + (size & 1);
    }
    error = haveFormat ? "no data chunk" : "no format chunk";
    return false;
}

// Ogg Vorbis: the first packet is the identification header (channels, rate); the length is
// the granule position (the sample frame count) of the stream's last page.
bool AudioClip::ReadOgg(std::string& error) {
    const auto& b = bytes_;
    format_ = Format::OggVorbis;
    size_t at = 0;
    uint32_t serial = 0;
    bool first = true;
    int64_t longBlock = 8192;  // the largest Vorbis allows, until the header says
    int64_t lastGranule = -1;
    int64_t packets = 0;
    while (at + 27 <= b.size() && StartsWith(b, at, "OggS", 4)) {
        const uint8_t* page = b.data() + at;
        const size_t segments = page[26];
        if (at + 27 + segments > b.size()) break;
        size_t bodySize = 0;
        for (size_t i = 0; i < segments; ++i) {
            bodySize += page[27 + i];
            packets += page[27 + i] < 255;  // a lacing value below 255 ends a packet
        }
        const size_t body = at + 27 + segments;
        if (body + bodySize > b.size()) break;  // a cut-off last page: keep what came before
        if (first) {
            serial = U32(page + 14);
            if (bodySize < 16 || b[body] != 1 || !StartsWith(b, body + 1, "vorbis", 6)) {
                error = "Ogg stream that is not Vorbis";
                return false;
            }
            channels_ = b[body + 11];
            frequency_ = static_cast<int>(std::min<uint32_t>(U32(b.data() + body + 12), 1u << 30));
            if (bodySize >= 29) longBlock = int64_t{1} << std::clamp(b[body + 28] >> 4, 6, 13);
            first = false;
        }
        const auto granule = static_cast<int64_t>(U64(page + 6));
        if (U32(page + 14) == serial && granule >= 0) lastGranule = granule;
        at = body + bodySize;
    }
    if (first) {
        error = "no complete Ogg page";
        return false;
    }
    if (channels_ <= 0 || frequency_ <= 0) {
        error = "Vorbis header without channels or rate";
        return false;
    }
    samples_ = lastGranule > 0 ? lastGranule : 0;
    // The decoder makes up to half a long block of frames from every audio packet, whatever
    // the pages' positions say; a file of many tiny packets could otherwise decode to far more
    // than its stated length.
    decodedFramesBound_ = std::max<int64_t>(samples_, packets * (longBlock / 2));
    return true;
}

bool AudioClip::CheckBounds(std::string& error) const {
    if (channels_ > kMaxChannels) {
        error = std::to_string(channels_) + " channels, more than " + std::to_string(kMaxChannels);
        return false;
    }
    if (frequency_ < kMinFrequency || frequency_ > kMaxFrequency) {
        error = "a rate of " + std::to_string(frequency_) + " frames a second, outside " +
                std::to_string(kMinFrequency) + " to " + std::to_string(kMaxFrequency);
        return false;
    }
    const int64_t frames = std::max(samples_, decodedFramesBound_);
    if (frames > int64_t{kMaxSeconds} * frequency_) {
        error = "up to " + std::to_string(frames / frequency_) + " s of sound, more than the " +
                std::to_string(kMaxSeconds) + " s a clip may last";
        return false;
    }
    return true;
}

}  // namespace engine
