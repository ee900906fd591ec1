#pragma once
// What an image file says about itself before any pixel is decoded, and the bounds a picture
// from content must keep. Decoding allocates width × height × 4 bytes from the header alone,
// so a few hundred bytes claiming 60000 × 60000 pixels would take gigabytes: the header is
// checked first, wherever and whenever the decoding then happens.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct ImageLimits {
    // The shipped backgrounds are 1080 × 1920.
    static constexpr int kMaxSide = 8192;
    static constexpr int64_t kMaxPixels = int64_t{4096} * 4096;  // 64 MiB as RGBA
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
};

struct ImageHeader {
    int width = 0;
    int height = 0;

    // Reads the size from a PNG's IHDR chunk and checks it against the limits, and checks
    // that every chunk lies inside `bytes`; false with `error` saying why the image is refused.
    // Decode the same bytes afterwards, so what was checked is what is decoded.
    static bool Read(std::span<const uint8_t> bytes, ImageHeader& out, std::string& error);
    // The same for a file, whose bytes (at most kMaxFileBytes) are left in `bytes`; `error`
    // names the file.
    static bool ReadFile(const std::filesystem::path& file, ImageHeader& out,
                         std::vector<uint8_t>& bytes, std::string& error);
};

}  // namespace engine
