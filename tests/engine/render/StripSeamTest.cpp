/*
 * Draws a straight white strip cut into tiles over a green background and counts green pixels that
 * still show inside it. Each case builds a new mesh, submits it to a draw list and presents one
 * frame on an offscreen device that all cases share. The pixels are read back after that, so a gap
 * between two neighbouring tiles turns up as a hole.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/PolylineMesh.h"
#include "engine/render/RenderDevice.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using engine::Color32;
using engine::Vector2;

// Background pixels whose centre lies at least `inset` pixels inside a band of `width`
// pixels around the segment a-b (both ends trimmed by `inset` too).
int HolesInBand(const engine::RenderDevice& device, Vector2 a, Vector2 b, float width,
                float inset) {
    const Vector2 d = (b - a).Normalized();
    const float length = Vector2::Distance(a, b);
    const std::vector<uint8_t> px = device.ReadPixels();
    const int w = device.Width(), h = device.Height();
    int holes = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Vector2 c{x + 0.5f, y + 0.5f};
            // The dot product with d gives the distance from a along the segment, and the one with
            // d turned by 90 degrees gives the distance to either side. With width 20 and inset
            // 1.5, pixels up to 8.5 from the centre line count, which leaves out edge pixels that
            // are partly covered.
            float along = Vector2::Dot(c - a, d);
            float across = std::abs(Vector2::Dot(c - a, Vector2{-d.y, d.x}));
            if (along < inset || along > length - inset || across > width * 0.5f - inset) continue;
            // Rows are stored top first; screen y counts up from the bottom.
            const uint8_t* p = &px[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
            // Red tells the two colours apart, as white is also full in green.
            if (p[1] > 200 && p[0] < 50) ++holes;
        }
    return holes;
}

TEST(StripSeam, TiledStripCoversEveryPixelBetweenItsPieces) {
    struct Case {
        const char* what;
        Vector2 a, b;
        float tile;
    };
    // With tiles laid from a, the second case cuts at x = 12, 20, 28 and the third at 10.5, 16.5,
    // 22.5.
    const Case cases[] = {
        {"level, short tiles", {3.3f, 50.37f}, {196.7f, 50.37f}, 7.3f},
        {"level, pixel-aligned cuts", {4.0f, 40.0f}, {196.0f, 40.0f}, 8.0f},
        {"level, half-pixel cuts", {4.5f, 60.5f}, {196.5f, 60.5f}, 6.0f},
        {"leftwards, cuts just short of whole pixels", {195.999f, 50.3f}, {4.0f, 50.3f}, 8.0f},
        {"leftwards, short tiles", {196.7f, 40.6f}, {3.3f, 40.6f}, 3.1f},
        {"downwards, cuts just short of whole pixels", {60.3f, 97.999f}, {60.3f, 2.0f}, 8.0f},
        {"steep", {100.2f, 3.1f}, {101.3f, 97.6f}, 5.1f},
        {"tilted", {5.7f, 20.2f}, {190.1f, 80.9f}, 9.7f},
    };
    auto device = engine::RenderDevice::CreateOffscreen(200, 100);
    ASSERT_TRUE(device);
    auto white = render_test::MakeTexture(4, 4, [](int, int) {
        return Color32{255, 255, 255, 255};
    });
    for (const Case& c : cases) {
        device->BeginFrame(engine::Color(0, 1, 0));
        engine::PolylineMesh mesh;
        engine::PolylineStyle style;
        style.width = 20;
        style.tileLength = c.tile;
        style.color = {255, 255, 255, 255};
        const Vector2 points[] = {c.a, c.b};
        mesh.Build(points, style);
        engine::DrawList list;
        mesh.Submit(list, white.get(), {});
        device->Draw(list);
        device->Present();
        EXPECT_EQ(HolesInBand(*device, c.a, c.b, style.width, 1.5f), 0) << c.what;
    }
}

}  // namespace
