#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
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

TEST_F(TextureLoadTest, PixelsNotUsedInARoundAreLetGoOfAndReadAgainFromTheFile) {
    std::vector<uint8_t> rgba(4 * 2 * 4, 200);
    ASSERT_TRUE(Texture::FromPixels(4, 2, rgba)->SavePng(dir / "p.png"));
    auto picture = Texture::LoadFile(dir / "p.png");
    auto edited = Texture::LoadFile(dir / "p.png");
    ASSERT_TRUE(picture && edited);
    std::vector<uint8_t> other(rgba.size(), 50);
    edited->SetPixels(other);
    EXPECT_EQ(picture->Pixels(), rgba);

    // Used in the round that ends: kept.
    picture->Trim(engine::Resources::UseRound());
    EXPECT_TRUE(picture->PixelsInMemory());
    // Not used in it: let go of, the size still known, the pixels read again when asked for.
    engine::Resources::BeginUseRound();
    picture->Trim(engine::Resources::UseRound());
    edited->Trim(engine::Resources::UseRound());
    EXPECT_FALSE(picture->PixelsInMemory());
    EXPECT_EQ(picture->Width(), 4);
    EXPECT_EQ(picture->Pixels(), rgba);
    // Pixels changed in code cannot be read again: they stay.
    EXPECT_TRUE(edited->PixelsInMemory());
    EXPECT_EQ(edited->Pixels(), other);

    // Drawn only shrunk in a round: the shrunk copy stays as it was, the full size goes.
    engine::Resources::BeginUseRound();
    const engine::RasterImage half = picture->RasterLevel(1);
    ASSERT_NE(half.texels, nullptr);
    EXPECT_EQ(half.width, 2);
    engine::Resources::BeginUseRound();
    EXPECT_EQ(picture->RasterLevel(1).texels, half.texels);
    picture->Trim(engine::Resources::UseRound());
    EXPECT_FALSE(picture->PixelsInMemory());
    EXPECT_EQ(picture->RasterLevel(1).texels, half.texels);
    EXPECT_EQ(picture->RasterLevel(0).width, 4);  // read again when drawn at full size
    EXPECT_TRUE(picture->PixelsInMemory());

    // A file gone meanwhile: logged, drawn as nothing, at its size.
    engine::Resources::BeginUseRound();
    picture->Trim(engine::Resources::UseRound());
    std::filesystem::remove(dir / "p.png");
    engine::LogCapture log;
    EXPECT_TRUE(picture->Pixels().empty());
    EXPECT_EQ(picture->GetPixel(1, 1).a, 0);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("p.png"));
    EXPECT_EQ(picture->Height(), 2);
}

}  // namespace
