// libFuzzer target for the sound and picture files as the engine reads them: an even first
// byte feeds the rest to the sound reader (WAV and Ogg Vorbis headers, lengths, bounds), an
// odd one to the picture reader (the PNG header check, then decoding what it lets through).
// A sound that reads must lie within the clip bounds; nothing may crash or run away.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/render/ImageHeader.h"
#include "engine/render/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetPrintLevel(engine::LogLevel::Off);
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    std::span<const uint8_t> bytes(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        std::string error;
        auto clip = engine::AudioClip::FromBytes({bytes.begin(), bytes.end()}, "fuzz", error);
        if (!clip) {
            if (error.empty()) std::abort();
            return 0;
        }
        using engine::AudioClip;
        if (clip->Channels() < 1 || clip->Channels() > AudioClip::kMaxChannels ||
            clip->Frequency() < AudioClip::kMinFrequency ||
            clip->Frequency() > AudioClip::kMaxFrequency ||
            clip->Length() > AudioClip::kMaxSeconds) {
            std::fprintf(stderr, "accepted a clip outside the bounds\n");
            std::abort();
        }
        return 0;
    }
    engine::ImageHeader header;
    std::string error;
    if (!engine::ImageHeader::Read(bytes, header, error)) return 0;
    // Decoding pictures the header allows up to a megapixel keeps each run quick; the
    // header check itself is what bounds larger ones.
    if (int64_t{header.width} * header.height > (1 << 20)) return 0;
    auto texture = engine::Texture::LoadBytes(bytes);
    if (texture && (texture->Width() != header.width || texture->Height() != header.height)) {
        std::fprintf(stderr, "decoded a picture of another size than its header\n");
        std::abort();
    }
    return 0;
}
