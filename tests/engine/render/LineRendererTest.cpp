#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ScreenLine.h"
#include "engine/render/ScreenLineCanvas.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using engine::Color32;
using engine::LineRenderer;
using engine::SceneObject;
using engine::ScreenLine;
using engine::Vector3;

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kBlack{0, 0, 0, 255};

// 200 × 200 frame, 20 pixels per unit, world origin at pixel (100, 100).
class LineTest : public render_test::RenderTest {
protected:
    LineTest() {
        SceneObject& cam = SceneObject::Create("Main Camera");
        cam.GetTransform().SetPosition({0, 0, -10});
        camera = &cam.AddComponent<engine::Camera>();
        camera->SetOrthographicSize(5);
        camera->SetBackgroundColor(engine::Color::Black());
    }
    engine::Camera* camera;
};

TEST_F(LineTest, WorldLineHasAWidthInWorldUnitsAndFollowsItsPoints) {
    SceneObject& o = SceneObject::Create("line");
    auto& line = o.AddComponent<LineRenderer>();
    line.positions = {{-2, 0, 0}, {2, 0, 0}, {2, 2, 0}};
    line.width = 0.5f;  // 10 px
    Frame();
    EXPECT_EQ(Pixel(80, 100), kWhite);
    EXPECT_EQ(Pixel(80, 104), kWhite);
    EXPECT_EQ(Pixel(80, 106), kBlack);
    EXPECT_EQ(Pixel(140, 120), kWhite);  // the second segment, going up
    EXPECT_EQ(Pixel(144, 96), kWhite);   // the outer corner, filled by the miter
    line.SetPositionCount(0);
    Frame();
    EXPECT_EQ(Pixel(80, 100), kBlack);
}

TEST_F(LineTest, LocalSpacePointsMoveWithTheObject) {
    SceneObject& o = SceneObject::Create("line");
    o.GetTransform().SetPosition({0, 2, 0});
    o.GetTransform().SetLocalScale({2, 2, 2});
    auto& line = o.AddComponent<LineRenderer>();
    line.positions = {{-1, 0, 0}, {1, 0, 0}};
    line.useWorldSpace = false;
    line.color = engine::Color(0, 0, 1);
    Frame();
    EXPECT_EQ(Pixel(60, 140), kBlue);  // x -2, y 2
    EXPECT_EQ(Pixel(100, 100), kBlack);
}

TEST_F(LineTest, ScreenLineIsContinuousAroundSharpCornersInPixels) {
    // A zig-zag with right-angle and sharper corners, 12 px wide.
    std::vector<Vector3> pts = {{-4, -3, 0}, {3, -3, 0}, {3, 0, 0}, {-3, 2, 0}, {2, 4, 0}};
    ScreenLine& line = ScreenLine::Create("line", pts, nullptr, 12);
    line.Draw();
    Frame();
    // Walk the centre line in half-pixel steps: every pixel on it is drawn.
    auto& view = *render.LastView();
    int gaps = 0, samples = 0;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        engine::Vector2 a = view.WorldToScreen(pts[i]), b = view.WorldToScreen(pts[i + 1]);
        int steps = static_cast<int>(engine::Vector2::Distance(a, b) * 2);
        // The pixel at the very end lies past the line's flat end.
        int last = i + 2 == pts.size() ? steps - 1 : steps;
        for (int s = 0; s <= last; ++s) {
            engine::Vector2 p = engine::Vector2::Lerp(a, b, static_cast<float>(s) / steps);
            ++samples;
            gaps += Pixel(p.x, p.y) != kWhite;
        }
    }
    EXPECT_GT(samples, 500);
    EXPECT_EQ(gaps, 0);
    // Outer corner of the right angle at (3, -3) → pixel (160, 40): filled out to the miter.
    EXPECT_EQ(Pixel(164, 36), kWhite);
    EXPECT_EQ(Pixel(168, 32), kBlack);
}

TEST_F(LineTest, ScreenLineTilesItsTextureKeepingTheAspectAndScrolls) {
    // 20 × 10 texture: red left half, blue right half. At 10 px wide a tile is 20 px long.
    auto tex = render_test::MakeTexture(20, 10, [](int x, int) { return x < 10 ? kRed : kBlue; });
    ScreenLine& line = ScreenLine::Create("line", {{-4, 0, 0}, {4, 0, 0}}, tex.get(), 10);
    line.SetTextureScale(1);
    line.Draw();
    Frame();
    // The line starts at pixel x 20.
    EXPECT_EQ(Pixel(25, 100), kRed);
    EXPECT_EQ(Pixel(35, 100), kBlue);
    EXPECT_EQ(Pixel(45, 100), kRed);
    EXPECT_EQ(Pixel(175, 100), kBlue);
    // Half a tile of offset swaps the halves.
    line.SetTextureOffset(-0.5f);
    line.Draw();
    Frame();
    EXPECT_EQ(Pixel(25, 100), kBlue);
    EXPECT_EQ(Pixel(35, 100), kRed);
}

TEST_F(LineTest, ScreenLineKeepsItsLastDrawingUntilRedrawn) {
    ScreenLine& line = ScreenLine::Create("line", {{-4, 0, 0}, {4, 0, 0}}, nullptr, 10);
    line.SetColor({0, 255, 0, 255});
    line.Draw();
    line.SetPoints({{-4, 3, 0}, {4, 3, 0}});
    line.SetColor(kRed);
    camera->GetTransform().SetPosition({1, 0, -10});
    Frame();
    EXPECT_EQ(Pixel(100, 100), (Color32{0, 255, 0, 255}));
    line.Draw();
    Frame();
    EXPECT_EQ(Pixel(100, 100), kBlack);
    EXPECT_EQ(Pixel(80, 160), kRed);  // through the moved camera: x 0 is pixel 80
}

TEST_F(LineTest, ScreenLineRedrawsOnlyTheEndsThatChanged) {
    auto tile = render_test::MakeTexture(10, 10, [](int, int) { return kRed; });
    ScreenLine& line =
        ScreenLine::Create("line", {{-4, 0, 0}, {-2, 0, 0}, {0, 0, 0}, {0, 2, 0}}, tile.get(), 10);
    line.SetTextureScale(1);
    line.Draw();
    // Grown at its end: the last point becomes a joint, the new end is drawn.
    std::vector<Vector3> grown = {{-4, 0, 0}, {-2, 0, 0}, {0, 0, 0}, {0, 2, 0}, {3, 2, 0}};
    line.UpdatePoints(grown, 0, 4);
    line.Draw();
    EXPECT_EQ(line.Mesh().RebuiltPoints(), 2u);
    EXPECT_EQ(line.Points(), grown);
    Frame();
    EXPECT_EQ(Pixel(150, 140), kRed);  // on the new end, (2.5, 2)
    EXPECT_EQ(Pixel(40, 100), kRed);   // on the kept start
    // Moved at its first point too, twice: the first time places where the start is kept
    // apart, the second redraws both ends and keeps the middle.
    for (float y : {0.5f, 1.0f}) {
        grown.front() = {-4, y, 0};
        grown.back() = {3, 2 + y, 0};
        line.UpdatePoints(grown, 1, 4);
        line.Draw();
    }
    EXPECT_LT(line.Mesh().RebuiltPoints(), grown.size());
    Frame();
    EXPECT_EQ(Pixel(150, 160), kRed);  // (2.5, 3)
    EXPECT_EQ(Pixel(21, 118), kRed);   // by the moved start, (-3.95, 0.9)
    // Redrawn unchanged, nothing is rebuilt; through a moved camera, everything is.
    line.Draw();
    EXPECT_EQ(line.Mesh().RebuiltPoints(), 0u);
    camera->GetTransform().SetPosition({1, 0, -10});
    line.Draw();
    EXPECT_EQ(line.Mesh().RebuiltPoints(), grown.size());
    Frame();
    EXPECT_EQ(Pixel(130, 160), kRed);  // (2.5, 3) seen from x 1
}

TEST_F(LineTest, CanvasCameraAndSortingOrderPlaceTheLines) {
    // A second camera that looks 2 units to the right: lines drawn through it shift left.
    SceneObject& other = SceneObject::Create("line camera");
    other.GetTransform().SetPosition({2, 0, -10});
    auto& lineCam = other.AddComponent<engine::Camera>();
    lineCam.SetMain(false);
    lineCam.SetOrthographicSize(5);
    engine::ScreenLineCanvas& canvas = engine::ScreenLineCanvas::Get();
    canvas.SetCamera(&lineCam);
    canvas.SetSortingOrder(3);

    auto white = render_test::MakeTexture(4, 4, [](int, int) { return kWhite; });
    auto sprite = engine::Sprite::Create(white.get(), {0.5f, 0.5f}, 2);  // pixels 80..120
    SceneObject& s = SceneObject::Create("sprite");
    auto& sr = s.AddComponent<engine::SpriteRenderer>();
    sr.SetSprite(sprite.get());
    sr.color = engine::Color(0, 0, 1);
    sr.sortingOrder = 4;

    ScreenLine& line = ScreenLine::Create("line", {{2, 0, 0}, {4, 0, 0}}, nullptr, 10);
    line.SetColor(kRed);
    line.Draw();
    Frame();
    EXPECT_EQ(Pixel(110, 100), kBlue);  // under the sprite of order 4
    EXPECT_EQ(Pixel(135, 100), kRed);   // x 2..4 through the canvas camera: pixels 100..140
    canvas.SetSortingOrder(4);          // same order: lines draw over sprites
    Frame();
    EXPECT_EQ(Pixel(110, 100), kRed);

    // Draw depth orders the lines of the canvas.
    ScreenLine& top = ScreenLine::Create("top", {{2, 0, 0}, {4, 0, 0}}, nullptr, 10);
    top.SetColor({0, 255, 0, 255});
    top.Draw();
    line.SetDrawDepth(2);
    Frame();
    EXPECT_EQ(Pixel(110, 100), kRed);
    EXPECT_EQ(line.Owner().Parent(), &canvas.Owner());
}

}  // namespace
