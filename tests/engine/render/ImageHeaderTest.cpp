/*
 * Builds small PNG byte strings in memory and checks which ones the header reader accepts. Each
 * table row pairs bytes with a piece of the expected error text, and one loop runs them all. No
 * row holds real image data, so a verdict can rest only on the signature, the claimed size and the
 * chunk layout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/ImageHeader.h"

namespace {

using engine::ImageHeader;

// A PNG made of its signature, a header chunk for `w` x `h`, and the chunks after it, each
// given as (length written, bytes actually present).
std::vector<uint8_t> Png(uint32_t w, uint32_t h, std::vector<std::pair<uint32_t, size_t>> chunks) {
    std::string b = "\x89PNG\r\n\x1a\n";
    auto u32 = [&](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) b += static_cast<char>((v >> s) & 0xFF);
    };
    u32(13);
    b += "IHDR";
    u32(w);
    u32(h);
    // With the two sizes these 5 bytes make up the 13 declared above; the explicit length keeps
    // the zeros, which would otherwise end the literal. The checksum is left zero.
    b += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
    for (size_t i = 0; i < chunks.size(); ++i) {
        u32(chunks[i].first);
        // The last entry becomes the end chunk, so an empty list yields a file without one.
        b += i + 1 == chunks.size() ? "IEND" : "IDAT";
        b += std::string(chunks[i].second, '\0') + std::string(4, '\0');
    }
    return {b.begin(), b.end()};
}

TEST(ImageHeaderTest, SizeIsCheckedBeforeAnyPixelIsDecoded) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* expected;  // empty: accepted
    };
    // 9000 x 1 is just 9000 pixels, so only a limit on one side can refuse it.
    const Case cases[] = {
        {"shipped background size", Png(1080, 1920, {{4, 4}, {0, 0}}), ""},
        {"claims 60000 x 60000", Png(60000, 60000, {{0, 0}}), "claims 60000 x 60000 pixels"},
        {"one side too long", Png(9000, 1, {{0, 0}}), "claims 9000 x 1"},
        {"too many pixels in all", Png(8192, 8192, {{0, 0}}), "claims 8192 x 8192"},
        {"zero width", Png(0, 10, {{0, 0}}), "0 x 10"},
        {"chunk longer than the file", Png(16, 16, {{0x7FFFFFFF, 10}, {0, 0}}),
         "claims 2147483647"},
        {"no end chunk", Png(16, 16, {}), "cut off before its end chunk"},
        {"not a PNG", {'G', 'I', 'F', '8', '9', 'a'}, "not a PNG"},
    };
    for (const Case& c : cases) {
        ImageHeader header;
        std::string error;
        const bool ok = ImageHeader::Read(c.bytes, header, error);
        if (*c.expected == '\0') {
            EXPECT_TRUE(ok) << c.name << ": " << error;
            // Holds for the single accepted row; another accepted size would need its own expected
            // width.
            EXPECT_EQ(header.width, 1080);
        } else {
            EXPECT_FALSE(ok) << c.name;
            EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;
        }
    }
}

}  // namespace
