// A picture drawn stretched the same way frame after frame is stretched once and kept: the
// kept copy draws the same pixels as the stretch made afresh, and new pixels in the picture
// are never hidden by an old copy.

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/StretchCache.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using engine::Color32;
using engine::DrawVertex;

std::vector<uint8_t> DrawFrame(engine::RenderDevice& device, const engine::Texture& picture) {
    engine::DrawList list;
    // Mirrored, at a fractional place, shrunk in one direction and grown in the other.
    list.AddQuad(&picture,
                 {DrawVertex{{7.4f, 6.2f}, {}, {1, 1}}, DrawVertex{{31.9f, 6.2f}, {}, {0, 1}},
                  DrawVertex{{31.9f, 52.6f}, {}, {0, 0}}, DrawVertex{{7.4f, 52.6f}, {}, {1, 0}}},
                 {});
    device.BeginFrame(engine::Color(0, 0, 0));
    device.Draw(list);
    device.Present();
    return device.ReadPixels();
}

TEST(StretchCache, AKeptStretchDrawsAsAFreshOneAndFollowsNewPixels) {
    auto picture = render_test::MakeTexture(40, 20, [](int x, int y) {
        return Color32{static_cast<uint8_t>(x * 6), static_cast<uint8_t>(y * 12), 200,
                       static_cast<uint8_t>(x < 3 ? 0 : 255)};
    });
    auto device = engine::RenderDevice::CreateOffscreen(40, 60);
    ASSERT_TRUE(device);
    const std::vector<uint8_t> fresh = DrawFrame(*device, *picture);
    // The second frame keeps the stretch, the third draws from what was kept.
    EXPECT_EQ(DrawFrame(*device, *picture), fresh);
    EXPECT_EQ(DrawFrame(*device, *picture), fresh);

    std::vector<uint8_t> green;
    for (int i = 0; i < 40 * 20; ++i) green.insert(green.end(), {0, 255, 0, 255});
    picture->SetPixels(green);
    const std::vector<uint8_t> after = DrawFrame(*device, *picture);
    EXPECT_EQ(after[(30 * 40 + 20) * 4 + 1], 255) << "the new pixels show at once";
    EXPECT_EQ(after[(30 * 40 + 20) * 4], 0);
}

TEST(StretchCache, KeepsOnlyWhatIsAskedForAgainWithinItsBudget) {
    std::vector<uint32_t> texels(64 * 64, 0xFF336699u);
    const engine::RasterImage image{texels.data(), 64, 64, 64, true, 7};
    engine::StretchCache cache;
    const engine::RasterRect all{0, 0, 64, 64};
    EXPECT_EQ(cache.Find(image, all, 30, 30, false, false), nullptr) << "asked once";
    const engine::RasterImage* kept = cache.Find(image, all, 30, 30, false, false);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->width, 30);
    EXPECT_EQ(kept->texels[0], 0xFF336699u);
    engine::RasterImage unnamed = image;
    unnamed.id = 0;
    EXPECT_EQ(cache.Find(unnamed, all, 30, 30, false, false), nullptr);
    EXPECT_EQ(cache.Find(unnamed, all, 30, 30, false, false), nullptr) << "never kept";
    // A stretch bigger than the whole budget is never kept.
    EXPECT_EQ(cache.Find(image, all, 2000, 2000, false, false), nullptr);
    EXPECT_EQ(cache.Find(image, all, 2000, 2000, false, false), nullptr);
    EXPECT_LE(cache.Bytes(), engine::StretchCache::kBudgetBytes);
    // Not asked for again for a while, it is dropped.
    for (uint32_t f = 0; f < engine::StretchCache::kIdleFrames + 31; ++f) cache.EndFrame();
    EXPECT_EQ(cache.Count(), 0u);
    EXPECT_EQ(cache.Bytes(), 0u);
}

}  // namespace
