// A screen line drawn as one body: its texture's ink edge shows round the outside of the
// whole shape and never across the line where it runs over itself; round ends carry the
// edge round them.

#include <gtest/gtest.h>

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
    line.Draw();
    Frame();
    // Across the crossing, along the first part's middle: the later part's edges (at x = 92
    // and 107) are covered by the first part's inside.
    for (float x : {92.5f, 93.5f, 100.5f, 106.5f, 107.5f}) EXPECT_EQ(Pixel(x, 100.5f), kRed) << x;
    // The outside of the shape keeps its ink: the first part's top edge, left of the
    // crossing, and the later part's sides above it.
    EXPECT_EQ(Pixel(60.5f, 106.5f), kInk);
    EXPECT_EQ(Pixel(92.5f, 130.5f), kInk);
    EXPECT_EQ(Pixel(107.5f, 130.5f), kInk);
    EXPECT_EQ(Pixel(100.5f, 130.5f), kRed);
}

TEST_F(ScreenLineBodyTest, RoundEndsAreHalfDiscsWithTheEdgeRunningRoundThem) {
    auto tile = InkEdgedTile();
    // 20 px wide from pixel x 60 to 140 on y = 100.
    ScreenLine& line = ScreenLine::Create("body", {{-2, 0, 0}, {2, 0, 0}}, tile.get(), 20);
    line.SetTextureScale(1);
    line.SetDrawnAsOneBody(true);
    line.SetRoundEnds(true);
    line.Draw();
    Frame();
    for (float x : {140.5f, 59.5f}) {
        const float out = x > 100 ? 1.0f : -1.0f;  // away from the line
        EXPECT_EQ(Pixel(x + out * 4, 100.5f), kRed) << "inside the round end at " << x;
        EXPECT_EQ(Pixel(x + out * 9, 100.5f), kInk) << "its rim at " << x;
        EXPECT_EQ(Pixel(x + out * 12, 100.5f), kFloor) << "past it at " << x;
        EXPECT_EQ(Pixel(x + out * 8, 108.5f), kFloor) << "its corner cut away at " << x;
    }

    // Square ends stop where the line does.
    line.SetRoundEnds(false);
    line.Draw();
    Frame();
    EXPECT_EQ(Pixel(144.5f, 100.5f), kFloor);
    EXPECT_EQ(Pixel(138.5f, 108.5f), kInk);
}

}  // namespace
