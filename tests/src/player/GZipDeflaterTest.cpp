#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/player/GZip.h"
#include "src/player/GZipDeflater.h"

using namespace ropemaze;

namespace {

std::string Text(size_t size, char seed) {
    std::string text;
    for (size_t i = 0; i < size; ++i) text += static_cast<char>('a' + (i * 7 + seed) % 26);
    return text;
}

// A kept compressor must leave nothing of one member in the next: every member is the one a
// fresh compressor makes, whether the text shrinks, grows or is empty.
TEST(GZipDeflaterTest, EveryMemberMatchesAFreshCompression) {
    const std::string texts[] = {Text(150'000, 1), Text(40, 2), "", Text(300'000, 3),
                                 Text(150'000, 1)};
    GZipDeflater deflater;
    for (const std::string& text : texts) {
        std::span<const uint8_t> member = deflater.Compress(text);
        EXPECT_EQ(std::vector<uint8_t>(member.begin(), member.end()), GZip::Compress(text))
            << "text of " << text.size() << " bytes";
        std::string error;
        std::optional<std::string> back = GZip::Decompress(member.data(), member.size(), error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(*back, text);
    }
}

}  // namespace
