#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace {

using engine::Texture;

class TextureLoadTest : public ::testing::Test {
protected:
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("texture-load-" + std::to_string(getpid()));
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(TextureLoadTest, AFileIsSizedFromItsHeaderAndDecodedWhenItsPixelsAreFirstRead) {
    std::vector<uint8_t> rgba(5 * 3 * 4, 0);
    for (size_t i = 0; i < rgba.size(); i += 4)
        rgba[i] = static_cast<uint8_t>(i), rgba[i + 3] = 255;
    auto made = Texture::FromPixels(5, 3, rgba);
    ASSERT_TRUE(made->SavePng(dir / "p.png"));

    auto loaded = Texture::LoadFile(dir / "p.png");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Width(), 5);
    EXPECT_EQ(loaded->Height(), 3);
    EXPECT_EQ(loaded->Pixels(), rgba);
    EXPECT_EQ(loaded->GetPixel(2, 1).r, rgba[(1 * 5 + 2) * 4]);
    const engine::RasterImage level0 = loaded->RasterLevel(0);
    EXPECT_EQ(level0.width, 5);
    EXPECT_TRUE(level0.opaque);
}

TEST_F(TextureLoadTest, BrokenDataBehindASoundHeaderLogsOnceAndDrawsNothing) {
    // A valid signature and header for 16 x 16, then a data chunk that is not compressed data.
    std::string png = "\x89PNG\r\n\x1a\n";
    auto u32 = [&](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) png += static_cast<char>((v >> s) & 0xFF);
    };
    u32(13);
    png += "IHDR";
    u32(16);
    u32(16);
    png += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
    u32(8);
    png += "IDAT" + std::string(8, '\x5a') + std::string(4, '\0');
    u32(0);
    png += "IEND" + std::string(4, '\0');
    std::ofstream(dir / "broken.png", std::ios::binary) << png;

    auto loaded = Texture::LoadFile(dir / "broken.png");
    ASSERT_NE(loaded, nullptr) << "the header alone is read when loading";
    EXPECT_EQ(loaded->Width(), 16);
    engine::LogCapture log;
    EXPECT_TRUE(loaded->Pixels().empty());
    EXPECT_EQ(loaded->RasterLevel(0).texels, nullptr);
    EXPECT_EQ(loaded->TwoAcross(), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("broken.png"));
}

}  // namespace
