/*
 * Draws pictures at an eighth of their size on an offscreen device and reads pixels back, to show
 * that shrinking averages texels and that replaced pixels reach the shrunk copies. A shared helper
 * draws one turned square on red and presents it, so each reading follows a finished frame. The
 * last test needs no device: it asks the texture directly which copy suits a given shrinking.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using engine::Color32;
using engine::DrawVertex;
using engine::Vector2;

// Two-pixel black and white checks: drawn at an eighth of its size, a picture that skips
// texels shows black or white pixels; one that counts them all shows even grey.
Color32 Check(int x, int y) {
    // Parity of the check's column plus row: texel (0, 0) gives 0, black; (2, 0) gives 1, white;
    // (2, 2) gives 2, black again.
    uint8_t v = ((x / 2 + y / 2) & 1) ? 255 : 0;
    return {v, v, v, 255};
}

// Draws `texture` as a square of `size` pixels centred at (40, 40), turned by `degrees`.
void DrawSquare(engine::RenderDevice& device, const engine::Texture& texture, float size,
                float degrees) {
    device.BeginFrame(engine::Color(1, 0, 0));
    // c and s are half the side turned by the angle. For size 16 at 0 degrees, c is 8 and s is 0,
    // so the corners fall at 32 and 48.
    const float a = degrees * 3.14159265f / 180, c = std::cos(a) * size / 2,
                s = std::sin(a) * size / 2;
    const Vector2 o{40, 40};
    const Color32 white{255, 255, 255, 255};
    engine::DrawList list;
    list.AddQuad(&texture,
                 {{DrawVertex{o + Vector2{-c + s, -s - c}, white, {0, 1}},
                   DrawVertex{o + Vector2{c + s, s - c}, white, {1, 1}},
                   DrawVertex{o + Vector2{c - s, s + c}, white, {1, 0}},
                   DrawVertex{o + Vector2{-c - s, -s + c}, white, {0, 0}}}},
                 {});
    device.Draw(list);
    device.Present();
}

TEST(ShrunkPicture, StrongShrinkingAveragesTexelsInsteadOfSkippingThem) {
    struct Case {
        const char* what;
        float degrees;
    };
    const Case cases[] = {{"upright", 0}, {"turned", 30}};
    auto device = engine::RenderDevice::CreateOffscreen(80, 80);
    ASSERT_TRUE(device);
    auto checks = render_test::MakeTexture(128, 128, Check);
    for (const Case& c : cases) {
        DrawSquare(*device, *checks, 16, c.degrees);
        // The middle of the square, clear of its edges.
        int farFromGrey = 0;
        // These pixels lie within 5.7 of the centre and the square's edges are 8 away at any
        // angle, so the red background stays out.
        for (int y = 36; y < 44; ++y)
            for (int x = 36; x < 44; ++x)
                if (std::abs(device->ReadPixel(x, y).g - 128) > 40) ++farFromGrey;
        EXPECT_EQ(farFromGrey, 0) << c.what;
    }
}

TEST(ShrunkPicture, ShrunkCopiesFollowNewPixels) {
    auto device = engine::RenderDevice::CreateOffscreen(80, 80);
    ASSERT_TRUE(device);
    auto picture = render_test::MakeTexture(64, 64, Check);
    // Drawn once before the pixels change, so that any shrunk copy made for this size would be
    // stale if it were kept.
    DrawSquare(*device, *picture, 8, 0);
    std::vector<uint8_t> blue;
    for (int i = 0; i < 64 * 64; ++i) blue.insert(blue.end(), {0, 0, 255, 255});
    picture->SetPixels(blue);
    DrawSquare(*device, *picture, 8, 0);
    EXPECT_EQ(device->ReadPixel(40, 40), (Color32{0, 0, 255, 255}));
}

TEST(ShrunkPicture, LevelIsTheSmallestCopyWithATexelForEveryPixel) {
    auto picture = render_test::MakeTexture(64, 16, Check);
    const struct {
        float texelsPerPixel;
        // Each level halves the picture, so 7.9 texels per pixel takes level 2 (4 texels to one)
        // and 8 takes level 3. The 64-texel side is down to one texel at level 6, where 1000
        // stops.
        int level;
    } cases[] = {{0.5f, 0}, {1, 0}, {1.99f, 0}, {2, 1}, {7.9f, 2}, {8, 3}, {1000, 6}};
    for (const auto& c : cases)
        EXPECT_EQ(picture->LevelFor(c.texelsPerPixel), c.level) << c.texelsPerPixel;
}

}  // namespace
