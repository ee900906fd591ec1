// Triangles that ask for a filtered picture read it between texels: where a boundary of two
// colours in the picture runs across pixels at an angle it fades over a pixel, where the
// nearest texel would step from one colour to the other.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RasterLinear.h"
#include "engine/render/RenderDevice.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using engine::Color32;
using engine::DrawVertex;
using engine::RasterImage;
using engine::TextureFilter;
using engine::Vector2;

uint32_t Word(Color32 c) {
    return uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(c.a) << 24;
}

TEST(LinearSampler, MixesTheFourTexelsRoundTheSampleAndClampsAtTheEdges) {
    // 3 × 2 texels, grey levels: 0 128 255 over 64 64 64.
    const uint8_t level[2][3] = {{0, 128, 255}, {64, 64, 64}};
    std::vector<uint32_t> texels;
    for (const auto& row : level)
        for (uint8_t g : row) texels.push_back(Word({g, g, g, 255}));
    const RasterImage image{texels.data(), 3, 2, 3, true, 0};
    struct Case {
        const char* what;
        float u, v;
        int grey;
    };
    const Case cases[] = {
        {"on a texel's centre: that texel", 1.5f, 0.5f, 128},
        {"on the last texel's centre", 2.5f, 1.5f, 64},
        {"half way across", 1.0f, 0.5f, 64},
        {"a quarter of the way down", 0.5f, 0.75f, 16},
        {"between four texels", 2.0f, 1.0f, 127},
        {"far left of the picture: its edge, not the far side", -7.0f, 0.5f, 0},
        {"far right of the picture", 9.0f, 0.5f, 255},
        {"below the picture", 2.5f, 40.0f, 64},
    };
    const engine::raster::LinearSampler sampler(image);
    for (const Case& c : cases) {
        uint32_t out = 0;
        sampler.Row(c.u, c.v, 0, 0, 1, &out);
        EXPECT_NEAR(static_cast<int>(out & 0xFF), c.grey, 1) << c.what;
        EXPECT_EQ(out >> 24, 255u) << c.what;
    }
    // A row leaving the picture keeps its edge's colour, texel by texel as it goes.
    std::vector<uint32_t> row(6);
    sampler.Row(-1.0f, 0.5f, 1.0f, 0, 6, row.data());
    const int want[] = {0, 0, 64, 191, 255, 255};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(static_cast<int>(row[i] & 0xFF), want[i], 1) << i;
}

// A 16 × 16 picture: red above blue. Drawn on a square turned 20 degrees, the boundary runs
// across the pixels at an angle.
void DrawTurnedStripes(engine::RenderDevice& device, const engine::Texture& picture,
                       TextureFilter filter) {
    device.BeginFrame(engine::Color(0, 1, 0));
    const float a = 20 * 3.14159265f / 180, c = std::cos(a) * 30, s = std::sin(a) * 30;
    const Vector2 o{40, 40};
    const Color32 white{255, 255, 255, 255};
    const DrawVertex corners[] = {{o + Vector2{-c + s, -s - c}, white, {0, 1}},
                                  {o + Vector2{c + s, s - c}, white, {1, 1}},
                                  {o + Vector2{c - s, s + c}, white, {1, 0}},
                                  {o + Vector2{-c - s, -s + c}, white, {0, 0}}};
    const int32_t indices[] = {0, 1, 2, 0, 2, 3};
    engine::DrawList list;
    list.AddTriangles(&picture, corners, indices, {}, {}, filter);
    device.Draw(list);
    device.Present();
}

TEST(FilteredTriangles, ABoundaryAtAnAngleFadesOverAPixelOnlyWhenFiltered) {
    auto stripes = render_test::MakeTexture(16, 16, [](int, int y) {
        return y < 8 ? Color32{255, 0, 0, 255} : Color32{0, 0, 255, 255};
    });
    auto device = engine::RenderDevice::CreateOffscreen(80, 80);
    ASSERT_TRUE(device);
    for (TextureFilter filter : {TextureFilter::Nearest, TextureFilter::Linear}) {
        DrawTurnedStripes(*device, *stripes, filter);
        // The middle of the square, clear of its edges: pure red, pure blue, or a mix of the
        // two and nothing else.
        int mixed = 0, red = 0, blue = 0;
        for (int y = 30; y < 50; ++y)
            for (int x = 30; x < 50; ++x) {
                const Color32 p = device->ReadPixel(x, y);
                ASSERT_EQ(p.g, 0) << x << "," << y;
                ASSERT_NEAR(p.r + p.b, 255, 2) << x << "," << y;
                if (p.r == 255)
                    ++red;
                else if (p.b == 255)
                    ++blue;
                else
                    ++mixed;
            }
        const bool linear = filter == TextureFilter::Linear;
        EXPECT_GT(red, 100) << linear;
        EXPECT_GT(blue, 100) << linear;
        // Nearest steps straight from red to blue; filtered, each of the 20 rows crosses the
        // boundary through a mixed pixel or two.
        if (linear)
            EXPECT_GE(mixed, 20);
        else
            EXPECT_EQ(mixed, 0);
    }
}

}  // namespace
