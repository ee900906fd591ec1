#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using engine::Color32;
using engine::DrawVertex;

// A picture whose every texel differs from its neighbours, so any texel read from the wrong
// place (a row or column off on one side of a diagonal, or unmirrored) shows.
Color32 Texel(int x, int y) {
    return {static_cast<uint8_t>(x * 5 + y), static_cast<uint8_t>(y * 3 + x * 7),
            static_cast<uint8_t>((x * y) & 255), 255};
}

TEST(UprightPicture, DrawnAtItsSizeItShowsEveryTexelInPlace) {
    struct Case {
        const char* what;
        bool mirrorX, mirrorY;
        Color32 tint;
    };
    const Case cases[] = {
        {"plain", false, false, {255, 255, 255, 255}},
        {"mirrored across", true, false, {255, 255, 255, 255}},
        {"mirrored upside down", false, true, {255, 255, 255, 255}},
        {"tinted", false, false, {255, 0, 255, 255}},
    };
    constexpr int kW = 40, kH = 30, kLeft = 7, kBottom = 5;
    auto device = engine::RenderDevice::CreateOffscreen(60, 50);
    ASSERT_TRUE(device);
    auto picture = render_test::MakeTexture(kW, kH, Texel);
    for (const Case& c : cases) {
        device->BeginFrame(engine::Color(0, 0, 0));
        const float u0 = c.mirrorX ? 1.0f : 0.0f, u1 = 1 - u0;
        const float vTop = c.mirrorY ? 1.0f : 0.0f, vBottom = 1 - vTop;
        const float x0 = kLeft, x1 = kLeft + kW, y0 = kBottom, y1 = kBottom + kH;
        engine::DrawList list;
        list.AddQuad(
            picture.get(),
            {{DrawVertex{{x0, y0}, c.tint, {u0, vBottom}},
              DrawVertex{{x1, y0}, c.tint, {u1, vBottom}}, DrawVertex{{x1, y1}, c.tint, {u1, vTop}},
              DrawVertex{{x0, y1}, c.tint, {u0, vTop}}}},
            {});
        device->Draw(list);
        device->Present();
        int wrong = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                // Texel (x, y) counts from the picture's top-left corner.
                Color32 want = Texel(c.mirrorX ? kW - 1 - x : x, c.mirrorY ? kH - 1 - y : y);
                want.g = static_cast<uint8_t>(want.g * c.tint.g / 255);
                if (device->ReadPixel(kLeft + x, kBottom + kH - 1 - y) != want) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << c.what;
    }
}

}  // namespace

namespace {

TEST(UprightPicture, EnlargedEdgesBlendWithWhatIsBehindNotWithBlack) {
    // A red square with a transparent (black) border, enlarged over white: filtering may
    // only mix red with white, which keeps the red channel full everywhere.
    auto device = engine::RenderDevice::CreateOffscreen(60, 60);
    ASSERT_TRUE(device);
    auto picture = render_test::MakeTexture(8, 8, [](int x, int y) {
        bool inside = x >= 2 && x < 6 && y >= 2 && y < 6;
        return inside ? Color32{255, 0, 0, 255} : Color32{0, 0, 0, 0};
    });
    device->BeginFrame(engine::Color(1, 1, 1));
    const Color32 white{255, 255, 255, 255};
    engine::DrawList list;
    list.AddQuad(picture.get(),
                 {{DrawVertex{{5, 5}, white, {0, 1}}, DrawVertex{{53, 5}, white, {1, 1}},
                   DrawVertex{{53, 53}, white, {1, 0}}, DrawVertex{{5, 53}, white, {0, 0}}}},
                 {});
    device->Draw(list);
    device->Present();
    int darkened = 0, red = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
            Color32 p = device->ReadPixel(x, y);
            if (p.r < 250) ++darkened;
            if (p.g < 10) ++red;
        }
    EXPECT_EQ(darkened, 0);
    EXPECT_GT(red, 200);  // the square itself is drawn
}

}  // namespace
