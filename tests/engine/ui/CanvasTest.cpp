/*
 * Checks how a canvas sizes itself to the screen, where its corners land in pixels, and that a
 * settled layout stops touching transforms. The scale rule is tested as a pure function over a
 * table, the rest through the fixture's canvas.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/ui/UIFixture.h"

using namespace engine;
using ui_test::UITest;

namespace {

struct ScaleCase {
    Vector2 screen;
    float match;
    float scale;
};

class CanvasScaleTable : public testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScaleTable, ScalesFromTheReferenceByTheMatchRule) {
    const ScaleCase& c = GetParam();
    EXPECT_NEAR(Canvas::ScaleFactorFor(c.screen, {1080, 1920}, c.match), c.scale, 1e-5f);
}

// A 1080 x 2400 screen is 1 times as wide and 1.25 times as high as the reference. Halfway between
// them the factor is sqrt(1.25), not the average 1.125. An empty screen gives 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasScaleTable,
    testing::Values(ScaleCase{{1080, 1920}, 0.5f, 1}, ScaleCase{{540, 960}, 0.3f, 0.5f},
                    ScaleCase{{1080, 2400}, 0, 1}, ScaleCase{{1080, 2400}, 1, 1.25f},
                    ScaleCase{{1080, 2400}, 0.5f, std::sqrt(1.25f)}, ScaleCase{{0, 0}, 0.5f, 1}));

TEST_F(UITest, CanvasCoversTheScreenAndUiWorldIsScreenPixels) {
    auto& rt = canvas->Rect();
    EXPECT_EQ(rt.Rect(), (UIRect{-540, -960, 1080, 1920}));
    auto& corner = *Rect("corner", {0, 0}, {100, 100}).GetComponent<RectTransform>();
    corner.SetAnchors({1, 0}, {1, 0});
    corner.SetPivot({1, 0});
    Vector3 c[4];
    corner.WorldCorners(c);
    EXPECT_EQ(c[0], Vector3(980, 0, 0));
    EXPECT_EQ(c[2], Vector3(1080, 100, 0));
}

}  // namespace

namespace {

TEST_F(UITest, SettledFramesLeaveUiTransformsAlone) {
    auto& o = Rect("panel", {100, 0}, {200, 200});
    Frame();
    // Taken after one frame, when layout has placed the panel. An equal version later means its
    // world transform was not written again.
    uint32_t version = o.GetTransform().WorldVersion();
    Frames(3);
    EXPECT_EQ(o.GetTransform().WorldVersion(), version);
    Screen::SetSize(540, 960);
    Frame();
    EXPECT_NE(o.GetTransform().WorldVersion(), version);
}

}  // namespace
