/*
 * Checks the draw list on its own, then through a render device. The first tests read the list's
 * commands directly, for their order after sorting and the triangles kept. The device tests draw a
 * list into a new frame over a known background, then read single pixels back or save the frame as
 * a PNG and load it again. Screen positions count y up from the bottom, while image rows count
 * down from the top.
 */
#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using engine::ClipRect;
using engine::Color32;
using engine::DrawKey;
using engine::DrawList;
using engine::DrawPass;
using engine::DrawVertex;

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kBlack{0, 0, 0, 255};

// Mirroring swaps only the u values; positions and winding stay, so a mirrored quad covers the
// same pixels.
std::array<DrawVertex, 4> Rect(float x0, float y0, float x1, float y1, Color32 c = {},
                               bool mirrorU = false) {
    float u0 = mirrorU ? 1.0f : 0.0f, u1 = mirrorU ? 0.0f : 1.0f;
    // Counter-clockwise from the bottom-left; uv v runs down the image.
    return {{{{x0, y0}, c, {u0, 1}},
             {{x1, y0}, c, {u1, 1}},
             {{x1, y1}, c, {u1, 0}},
             {{x0, y1}, c, {u0, 0}}}};
}

TEST(DrawListOrder, SortsByPassThenOrderThenDepthThenSubmission) {
    struct Case {
        DrawKey key;
        int expectedRank;
    };
    // Submitted in this order; drawn by rank.
    const Case cases[] = {
        {{DrawPass::Overlay, -5, 0}, 5},  // any overlay comes after the whole world
        {{DrawPass::World, 3, 0}, 3},
        {{DrawPass::World, 3, -1}, 2},  // lower depth value first within an order
        {{DrawPass::World, -2, 9}, 0},
        {{DrawPass::World, 3, 0}, 4},  // same key: submission order
        {{DrawPass::World, 0, 0}, 1},
        {{DrawPass::Overlay, 1, 0}, 6},
    };
    DrawList list;
    for (const Case& c : cases) list.AddQuad(nullptr, Rect(0, 0, 1, 1), c.key);
    list.Sort();
    ASSERT_EQ(list.Commands().size(), std::size(cases));
    for (size_t rank = 0; rank < list.Commands().size(); ++rank) {
        // The sequence counts submissions from 0, so it can index cases. The quad with order -2
        // was submitted as number 3 and must come first, although its depth of 9 is the highest.
        uint32_t submitted = list.Commands()[rank].sequence;
        EXPECT_EQ(cases[submitted].expectedRank, static_cast<int>(rank))
            << "submitted " << submitted;
    }
}

TEST(DrawListOrder, DropsTrianglesWithIndicesOutsideTheirVertices) {
    DrawList list;
    DrawVertex v[3] = {};
    const int32_t indices[] = {0, 1, 2, 0, 1, 7, 2, 1};  // one bad triangle, two stray indices
    // 0 1 2 is kept, 0 1 7 reaches past the three vertices, and the final 2 1 is too short for a
    // triangle, so one is left.
    list.AddTriangles(nullptr, v, indices, {});
    ASSERT_EQ(list.Commands().size(), 1u);
    EXPECT_EQ(list.TriangleCount(), 1u);
}

class DeviceTest : public render_test::RenderTest {
protected:
    // The frame must be begun before drawing. With the default background, a black pixel means
    // that nothing was drawn there.
    engine::RenderDevice& Draw(DrawList& list, engine::Color background = engine::Color::Black()) {
        auto& device = *render.Device();
        device.BeginFrame(background);
        device.Draw(list);
        return device;
    }
};

TEST_F(DeviceTest, DrawsInScreenPixelsFromTheBottomLeft) {
    DrawList list;
    list.AddQuad(nullptr, Rect(0, 0, 40, 20, kRed), {});
    auto& device = Draw(list);
    EXPECT_EQ(device.ReadPixel(5, 5), kRed);
    EXPECT_EQ(device.ReadPixel(39, 19), kRed);
    EXPECT_EQ(device.ReadPixel(5, 25), kBlack);  // above the quad
    EXPECT_EQ(device.ReadPixel(45, 5), kBlack);
}

TEST_F(DeviceTest, LaterCommandsCoverEarlierOnesAndAlphaBlends) {
    DrawList list;
    list.AddQuad(nullptr, Rect(0, 0, 100, 100, kBlue), {DrawPass::World, 1, 0});
    list.AddQuad(nullptr, Rect(0, 0, 100, 100, Color32{255, 0, 0, 128}), {DrawPass::World, 2, 0});
    list.AddQuad(nullptr, Rect(50, 0, 100, 100, kRed), {DrawPass::World, 0, 0});  // under blue
    // The list is handed over unsorted, so drawing has to put the order-0 quad beneath the others.
    // The see-through red over blue gives 255 × 128/255 = 128 red and 255 × 127/255 = 127 blue,
    // with 2 allowed for rounding.
    auto& device = Draw(list);
    Color32 p = device.ReadPixel(20, 20);
    EXPECT_NEAR(p.r, 128, 2);
    EXPECT_NEAR(p.b, 127, 2);
    EXPECT_EQ(device.ReadPixel(70, 20), p);  // the red quad drawn first stays hidden
}

TEST_F(DeviceTest, MirroredTextureKeepsItsOrientation) {
    // Left half red, right half blue.
    auto tex = render_test::MakeTexture(8, 8, [](int x, int) { return x < 4 ? kRed : kBlue; });
    for (bool mirror : {false, true}) {
        DrawList list;
        list.AddQuad(tex.get(), Rect(0, 0, 80, 80, Color32{}, mirror), {});
        auto& device = Draw(list);
        // A texel is 10 pixels wide here, so x 10 reads texel 1, which is red; mirrored, it reads
        // texel 6, which is blue.
        EXPECT_EQ(device.ReadPixel(10, 40), mirror ? kBlue : kRed) << "mirror " << mirror;
        EXPECT_EQ(device.ReadPixel(70, 40), mirror ? kRed : kBlue) << "mirror " << mirror;
    }
}

TEST_F(DeviceTest, ClipRectanglesNestAndCut) {
    DrawList list;
    list.PushClip(ClipRect{0, 0, 50, 200});
    list.PushClip(ClipRect{20, 0, 100, 30});  // intersected: x 20..50, y 0..30
    list.AddQuad(nullptr, Rect(0, 0, 200, 200, kRed), {});
    list.PopClip();
    list.AddQuad(nullptr, Rect(0, 100, 200, 120, kBlue), {});  // outer clip only
    list.PopClip();
    // Both clips are popped before anything is drawn, so each quad has to keep the clip in force
    // when it was added.
    auto& device = Draw(list);
    EXPECT_EQ(device.ReadPixel(30, 10), kRed);
    EXPECT_EQ(device.ReadPixel(10, 10), kBlack);
    EXPECT_EQ(device.ReadPixel(30, 40), kBlack);
    EXPECT_EQ(device.ReadPixel(30, 110), kBlue);
    EXPECT_EQ(device.ReadPixel(60, 110), kBlack);
}

TEST_F(DeviceTest, ScreenshotRoundTripsThroughPng) {
    DrawList list;
    list.AddQuad(nullptr, Rect(0, 0, 10, 10, kRed), {});
    auto& device = Draw(list, engine::Color::Bytes(0, 255, 0));
    auto file = dataDir / "shot.png";
    ASSERT_TRUE(device.SaveScreenshot(file));
    auto png = engine::Texture::LoadFile(file);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->Width(), 200);
    EXPECT_EQ(png->Height(), 200);
    // Image row 194 is screen row 199 - 194 = 5, inside the quad of 10 pixels.
    EXPECT_EQ(png->GetPixel(5, 194), kRed);  // the screen's bottom rows are the image's last
    EXPECT_EQ(png->GetPixel(5, 5), (Color32{0, 255, 0, 255}));
}

TEST_F(DeviceTest, ScreenshotIsOpaqueUnderSeeThroughDrawing) {
    DrawList list;
    list.AddQuad(nullptr, Rect(0, 0, 200, 200, Color32{0, 0, 0, 128}), {});  // a dimming veil
    auto& device = Draw(list, engine::Color::Bytes(0, 255, 0));
    auto file = dataDir / "veiled.png";
    ASSERT_TRUE(device.SaveScreenshot(file));
    auto png = engine::Texture::LoadFile(file);
    ASSERT_TRUE(png);
    // The veil leaves about 255 × 127/255 = 127 of the green, and its own alpha of 128 must not
    // reach the file.
    const Color32 p = png->GetPixel(100, 100);
    EXPECT_EQ(p.a, 255);
    EXPECT_LT(p.g, 200);  // the veil still darkens the green
    EXPECT_GT(p.g, 60);
}

}  // namespace
