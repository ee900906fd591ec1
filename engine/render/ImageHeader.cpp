/*
 * Takes a PNG's size from fixed offsets in its first 24 bytes, then walks its chunks to the end
 * without decoding any. ReadFile only loads the bytes and names the file in errors; Read does the
 * checking. Its checks build on each other, so their order matters: the length test comes before
 * any fixed offset is read. `out` is written after the last check, so a refused image leaves it as
 * it was.
 */
#include "engine/render/ImageHeader.h"

#include <algorithm>
#include <vector>

#include "engine/core/BoundedFile.h"

namespace engine {

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Signature, the IHDR chunk's length and type, width and height.
constexpr size_t kHeaderBytes = 24;

// Each byte is widened before its shift, because a byte of 0x80 or more shifted by 24 would
// overflow a signed int. Bytes 00 00 04 38 give 1080.
uint32_t BigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

}  // namespace

bool ImageHeader::Read(std::span<const uint8_t> b, ImageHeader& out, std::string& error) {
    if (b.size() < kHeaderBytes || !std::equal(kPngSignature, kPngSignature + 8, b.begin())) {
        error = "not a PNG image";
        return false;
    }
    if (BigEndian32(b.data() + 8) != 13 || !std::equal(b.begin() + 12, b.begin() + 16, "IHDR")) {
        error = "a PNG image without its header chunk first";
        return false;
    }
    const uint32_t w = BigEndian32(b.data() + 16), h = BigEndian32(b.data() + 20);
    if (w == 0 || h == 0) {
        error = "a PNG image of " + std::to_string(w) + " x " + std::to_string(h) + " pixels";
        return false;
    }
    // Both limits are needed: 8192 x 2048 just fits, while 8192 x 8192 passes the side test but
    // has four times the pixels allowed. The product is taken in 64 bits so it cannot wrap.
    if (w > uint32_t(ImageLimits::kMaxSide) || h > uint32_t(ImageLimits::kMaxSide) ||
        int64_t{w} * h > ImageLimits::kMaxPixels) {
        error = "the image claims " + std::to_string(w) + " x " + std::to_string(h) +
                " pixels, more than the " + std::to_string(ImageLimits::kMaxSide) +
                " per side and " + std::to_string(ImageLimits::kMaxPixels) +
                " in all a picture may have";
        return false;
    }
    // Every chunk must lie inside the bytes and IEND must close them: the decoder trusts the
    // lengths, and a chunk claiming more bytes than there are keeps it reading past the end
    // for as long as the length says.
    size_t at = 8;
    for (;;) {
        // Length, type and checksum take 12 bytes besides the data, so IHDR with its 13 moves `at`
        // from 8 to 33.
        if (at + 12 > b.size()) {
            error = "a PNG image cut off before its end chunk";
            return false;
        }
        const uint32_t length = BigEndian32(b.data() + at);
        // The test above keeps this subtraction from wrapping below zero.
        if (length > b.size() - at - 12) {
            error = "a PNG chunk at byte " + std::to_string(at) + " claims " +
                    std::to_string(length) + " bytes, more than the file has";
            return false;
        }
        const bool end = std::equal(b.begin() + static_cast<long>(at) + 4,
                                    b.begin() + static_cast<long>(at) + 8, "IEND");
        at += 12 + length;
        if (end) break;
    }
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    return true;
}

bool ImageHeader::ReadFile(const std::filesystem::path& file, ImageHeader& out,
                           std::vector<uint8_t>& bytes, std::string& error) {
    constexpr std::uintmax_t kMax = ImageLimits::kMaxFileBytes;
    const BoundedFileRead read = ReadBoundedFile(file, kMax, bytes);
    if (!read.Ok()) {
        error = read.Problem(file, kMax, "an image file");
        return false;
    }
    if (!Read(bytes, out, error)) {
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

}  // namespace engine
