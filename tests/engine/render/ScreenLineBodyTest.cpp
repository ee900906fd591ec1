// A screen line drawn as one body: its texture's ink edge shows round the outside of the
// whole shape and never across the line where it runs over itself; round ends carry the
// edge round them; smooth edges fade over a pixel instead of stepping.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ScreenLine.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using engine::Color32;
using engine::SceneObject;
using engine::ScreenLine;
using engine::Vector3;

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kInk{0, 0, 0, 255};
constexpr Color32 kFloor{0, 255, 0, 255};

// 200 × 200 frame, 20 pixels per unit, world origin at pixel (100, 100), green floor.
class ScreenLineBodyTest : public render_test::RenderTest {
protected:
    ScreenLineBodyTest() {
        SceneObject& cam = SceneObject::Create("Main Camera");
        cam.GetTransform().SetPosition({0, 0, -10});
        auto& camera = cam.AddComponent<engine::Camera>();
        camera.SetOrthographicSize(5);
        camera.SetBackgroundColor(engine::Color(0, 1, 0));
    }
};

// 32 × 16 tile: red inside, two rows of ink at the top and at the bottom.
std::unique_ptr<engine::Texture> InkEdgedTile() {
    return render_test::MakeTexture(32, 16,
                                    [](int, int y) { return y < 2 || y >= 14 ? kInk : kRed; });
}

TEST(ScreenLineInkEdge, FoundOnlyWhereTopAndBottomAreSolidRowsOfOneColour) {
    struct Case {
        const char* what;
        std::unique_ptr<engine::Texture> tile;
        float share;
    };
    Case cases[] = {
        {"two rows each side", InkEdgedTile(), 2.0f / 16},
        {"thinner at the bottom: the thinner counts",
         render_test::MakeTexture(8, 16, [](int, int y) { return y < 3 || y >= 15 ? kInk : kRed; }),
         1.0f / 16},
        {"one colour throughout", render_test::MakeTexture(4, 4, [](int, int) { return kRed; }), 0},
        {"the top row is broken",
         render_test::MakeTexture(
             8, 16, [](int x, int y) { return (y < 2 && x != 3) || y >= 14 ? kInk : kRed; }),
         0},
        {"mostly edge",
         render_test::MakeTexture(8, 16, [](int, int y) { return y < 5 || y >= 11 ? kInk : kRed; }),
         0},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ScreenLine::InkEdgeShare(*c.tile), c.share) << c.what;
}

TEST_F(ScreenLineBodyTest, WhereTheLineCrossesItselfItsEdgeShowsOnlyRoundTheOutside) {
    auto tile = InkEdgedTile();
    // 16 px wide (2 px of ink each side): along y = 0, round, and back up across it at x = 0.
    ScreenLine& line = ScreenLine::Create(
        "body", {{-4, 0, 0}, {4, 0, 0}, {4, -3, 0}, {0, -3, 0}, {0, 3, 0}}, tile.get(), 16);
    line.SetTextureScale(1);
    line.SetDrawnAsOneBody(true);
    for (bool smooth : {false, true}) {
        line.SetSmoothEdges(smooth);
        line.Draw();
        Frame();
        // Across the crossing, along the first part's middle: the later part's edges (at
        // x = 92 and 107) and their fringes are covered by the first part's inside.
        for (float x : {91.5f, 92.5f, 93.5f, 100.5f, 106.5f, 107.5f, 108.5f})
            EXPECT_EQ(Pixel(x, 100.5f), kRed) << x << (smooth ? " smooth" : "");
        // The outside of the shape keeps its ink: the first part's top edge, left of the
        // crossing, and the later part's sides above it.
        EXPECT_EQ(Pixel(60.5f, 107.5f), kInk) << smooth;
        EXPECT_EQ(Pixel(92.5f, 130.5f), kInk) << smooth;
        EXPECT_EQ(Pixel(107.5f, 130.5f), kInk) << smooth;
        EXPECT_EQ(Pixel(100.5f, 130.5f), kRed) << smooth;
    }
}

TEST_F(ScreenLineBodyTest, RoundEndsAreHalfDiscsWithTheEdgeRunningRoundThem) {
    auto tile = InkEdgedTile();
    // 20 px wide from pixel x 60 to 140 on y = 100.
    ScreenLine& line = ScreenLine::Create("body", {{-2, 0, 0}, {2, 0, 0}}, tile.get(), 20);
    line.SetTextureScale(1);
    line.SetDrawnAsOneBody(true);
    line.SetRoundEnds(true);
    for (bool smooth : {false, true}) {
        line.SetSmoothEdges(smooth);
        line.Draw();
        Frame();
        for (float x : {140.5f, 59.5f}) {
            const float out = x > 100 ? 1.0f : -1.0f;  // away from the line
            EXPECT_EQ(Pixel(x + out * 4, 100.5f), kRed) << "inside the round end at " << x;
            EXPECT_EQ(Pixel(x + out * 9, 100.5f), kInk) << "its rim at " << x;
            EXPECT_EQ(Pixel(x + out * 12, 100.5f), kFloor) << "past it at " << x;
            EXPECT_EQ(Pixel(x + out * 9, 109.5f), kFloor) << "its corner cut away at " << x;
        }
    }
    line.SetSmoothEdges(false);

    // Square ends stop where the line does.
    line.SetRoundEnds(false);
    line.Draw();
    Frame();
    EXPECT_EQ(Pixel(144.5f, 100.5f), kFloor);
    EXPECT_EQ(Pixel(138.5f, 108.5f), kInk);
}

// Ink over the floor in part: neither colour but a mix.
bool InkOverFloor(Color32 c) {
    return c.r == 0 && c.b == 0 && c.g > 0 && c.g < 255;
}

TEST_F(ScreenLineBodyTest, SmoothEdgesFadeAcrossAPixelWhereSharpOnesStep) {
    auto tile = InkEdgedTile();
    // 20 px wide, rising one pixel in three, from pixel (40, 80) to (160, 120), round ends.
    ScreenLine& line = ScreenLine::Create("body", {{-3, -1, 0}, {3, 1, 0}}, tile.get(), 20);
    line.SetTextureScale(1);
    line.SetDrawnAsOneBody(true);
    line.SetRoundEnds(true);
    for (bool smooth : {false, true}) {
        line.SetSmoothEdges(smooth);
        line.Draw();
        Frame();
        // Up each column from the middle of the line to past its top edge: a sharp edge goes
        // from ink to floor at once; a smooth one through a mixed pixel.
        for (int x = 70; x <= 130; ++x) {
            const float middle = 100 + (static_cast<float>(x) - 100) / 3;
            bool outer = false;
            for (float y = middle; y < middle + 16; y += 1) {
                const Color32 c = Pixel(static_cast<float>(x) + 0.5f, std::floor(y) + 0.5f);
                outer = outer || InkOverFloor(c);
            }
            EXPECT_EQ(outer, smooth) << "outline against the floor at x " << x;
        }
        // Out from the centre of the far end in a fan of directions: its rim fades too.
        for (float turn = -1.2f; turn <= 1.2f; turn += 0.3f) {
            const float a = std::atan2(1.0f, 3.0f) + turn;
            bool outer = false;
            for (float r = 6; r < 14; r += 0.5f) {
                const Color32 c = Pixel(std::floor(160 + r * std::cos(a)) + 0.5f,
                                        std::floor(120 + r * std::sin(a)) + 0.5f);
                outer = outer || InkOverFloor(c);
            }
            EXPECT_EQ(outer, smooth) << "round the end, turned " << turn;
        }
    }
}

TEST_F(ScreenLineBodyTest, BandsOfItsTextureFadeIntoEachOtherWhereTheLineRunsAtAnAngle) {
    // Red above blue, no ink edge: 20 px wide, rising one pixel in three, so the boundary
    // between the bands runs along the line and across the pixels at an angle.
    auto bands = render_test::MakeTexture(32, 16, [](int, int y) {
        return y < 8 ? kRed : Color32{0, 0, 255, 255};
    });
    ScreenLine& line = ScreenLine::Create("body", {{-3, -1, 0}, {3, 1, 0}}, bands.get(), 20);
    line.SetTextureScale(1);
    line.Draw();
    Frame();
    // Up each column across the line's middle: the colour goes from one band to the other
    // through a mixed pixel, never in one step.
    for (int x = 80; x <= 120; ++x) {
        const float middle = 100 + (static_cast<float>(x) - 100) / 3;
        bool mixed = false;
        for (float y = middle - 4; y < middle + 4; y += 1) {
            const Color32 c = Pixel(static_cast<float>(x) + 0.5f, std::floor(y) + 0.5f);
            mixed = mixed || (c.r > 8 && c.b > 8 && c.g == 0);
        }
        EXPECT_TRUE(mixed) << "between the bands at x " << x;
    }
}

}  // namespace
