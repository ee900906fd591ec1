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
        list.AddQuad(picture.get(),
                     {{DrawVertex{{x0, y0}, c.tint, {u0, vBottom}},
                       DrawVertex{{x1, y0}, c.tint, {u1, vBottom}},
                       DrawVertex{{x1, y1}, c.tint, {u1, vTop}},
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
