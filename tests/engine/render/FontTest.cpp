/*
 * Loads fonts through Resources from a folder written anew for each test and checks the textures
 * they make for lines of text. The fixture sets up one usable font and two unusable ones under its
 * own resource root. The tests compare rendering with measuring, see when a cached texture is
 * handed out again, and look for the log lines of failed loads.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Font.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Font;
using engine::Resources;

// The interface font installed with the system's font package.
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FontTest : public testing_support::EngineTest {
protected:
    FontTest() {
        engine::RegisterRenderTypes();
        root = dataDir / "res";
        std::filesystem::create_directories(root / "Fonts");
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // complete before a test loads them. Main points outside the root by an absolute path, and
        // Missing names a file that is never written.
        std::ofstream(root / "Fonts/Main.json") << R"({ "file": ")" << kSystemFont << R"(" })";
        std::ofstream(root / "Fonts/Missing.json") << R"({ "file": "nowhere.ttf" })";
        std::ofstream(root / "Fonts/Garbage.ttf") << "not a font";
        Resources::SetRoot(root);
    }
    // The root is static state, so it is cleared to keep later tests from looking in this folder.
    ~FontTest() override { Resources::SetRoot({}); }

    static int OpaquePixels(const engine::Texture& t) {
        int n = 0;
        for (int y = 0; y < t.Height(); ++y)
            for (int x = 0; x < t.Width(); ++x) n += t.GetPixel(x, y).a > 128;
        return n;
    }

    std::filesystem::path root;
};

TEST_F(FontTest, RendersWhiteGlyphsWhoseAlphaIsCoverage) {
    Font* font = Resources::Load<Font>("Fonts/Main");
    ASSERT_TRUE(font);
    const engine::Texture* t = font->RenderLine("Level 12", 40);
    ASSERT_TRUE(t);
    EXPECT_GT(OpaquePixels(*t), 100);
    EXPECT_EQ(engine::Vector2(t->Width(), t->Height()), font->MeasureLine("Level 12", 40));
    // Some pixel is fully covered and white.
    bool white = false;
    for (int y = 0; y < t->Height() && !white; ++y)
        for (int x = 0; x < t->Width(); ++x)
            if (t->GetPixel(x, y) == engine::Color32{255, 255, 255, 255}) white = true;
    EXPECT_TRUE(white);
    EXPECT_GT(font->MeasureLine("Level 123", 40).x, font->MeasureLine("Level 12", 40).x);
    EXPECT_GT(font->LineHeight(40), font->LineHeight(20));
}

TEST_F(FontTest, CachesLinesAndOutlinesGrowTheGlyphs) {
    Font* font = Resources::Load<Font>("Fonts/Main");
    ASSERT_TRUE(font);
    const engine::Texture* a = font->RenderLine("Coins", 30);
    // The same pointer means the first texture was handed out again; a different size must get a
    // texture of its own.
    EXPECT_EQ(font->RenderLine("Coins", 30), a);
    EXPECT_NE(font->RenderLine("Coins", 31), a);
    const engine::Texture* outlined = font->RenderLine("Coins", 30, 3);
    ASSERT_TRUE(outlined);
    // An outline of 3 needs 3 pixels on either side, hence 6.
    EXPECT_EQ(outlined->Width(), a->Width() + 6);
    EXPECT_GT(OpaquePixels(*outlined), OpaquePixels(*a));
    EXPECT_EQ(font->RenderLine("", 30), nullptr);
}

TEST_F(FontTest, CacheIsBounded) {
    Font* font = Resources::Load<Font>("Fonts/Main");
    ASSERT_TRUE(font);
    // Each number is a new line of text, so the cache is asked for 20 more than it may hold.
    for (size_t i = 0; i < Font::kCacheLimit + 20; ++i) font->RenderLine(std::to_string(i), 12);
    EXPECT_EQ(font->CachedLines(), Font::kCacheLimit);
    ASSERT_TRUE(font->RenderLine("0", 12));  // dropped earlier, made again
}

TEST_F(FontTest, UnreadableFontsGiveNoAssetAndALogLine) {
    // The capture has to exist before the loads whose messages it looks for.
    engine::LogCapture log;
    EXPECT_EQ(Resources::Load<Font>("Fonts/Missing"), nullptr);
    EXPECT_TRUE(log.Contains("nowhere.ttf"));
    EXPECT_EQ(Resources::Load<Font>("Fonts/Garbage"), nullptr);
    EXPECT_TRUE(log.Contains("Garbage.ttf"));
}

}  // namespace
