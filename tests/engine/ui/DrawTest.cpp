/*
 * Draws canvases into a small offscreen frame and reads pixels back to see what is visible where.
 * Points are given in reference units from the canvas centre, with y pointing up, and the fixture
 * maps them to frame pixels. A test sets up its widgets, runs a frame so that they are drawn, and
 * then reads; a later change needs another frame before it shows. The wrapping test alone works on
 * the laid-out lines without drawing.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Resources.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/DrawFixture.h"

using namespace engine;

namespace {

using ui_test::DrawTest;

// What a pixel reads where no widget has drawn.
const Color32 kBlack{0, 0, 0, 255};
const Color32 kRed{255, 0, 0, 255};

TEST_F(DrawTest, ImageCoversItsRectangleInItsColour) {
    MakeImage("panel", {0, 0}, {400, 400}, {1, 0, 0});
    Frame();
    EXPECT_EQ(At({0, 0}), kRed);
    // The panel reaches 200 units from the centre each way, so 180 is just inside and 240 outside.
    EXPECT_EQ(At({180, -180}), kRed);
    EXPECT_EQ(At({240, 0}), kBlack);
}

TEST_F(DrawTest, FilledImageShowsOnlyItsShare) {
    auto& img = MakeImage("bar", {0, 0}, {400, 100}, {1, 0, 0});
    img.type = Image::Type::Filled;
    img.fillMethod = FillMethod::Horizontal;
    img.SetFillAmount(0.5f);
    Frame();
    // Half of a 400 wide bar, filled from the left, covers x from -200 to 0. Each probe lies in
    // the middle of one half.
    EXPECT_EQ(At({-100, 0}), kRed);
    EXPECT_EQ(At({100, 0}), kBlack);
    img.SetFillAmount(0);
    Frame();
    EXPECT_EQ(At({-100, 0}), kBlack);
}

TEST_F(DrawTest, ChildrenDrawOverParentsAndHigherCanvasesOverLower) {
    auto& parent = MakeImage("parent", {0, 0}, {400, 400}, {1, 0, 0});
    MakeImage("child", {0, 0}, {100, 100}, {0, 0, 1}, &parent.Owner());
    auto& topObject = SceneObject::Create("Top");
    topObject.AddComponent<Canvas>().sortingOrder = 5;
    MakeImage("over", {150, 0}, {100, 100}, {0, 1, 0}, &topObject);
    // Enabled later but lower: drawn under everything else.
    auto& lowObject = SceneObject::Create("Low");
    // The fixture's own canvas must sort between -5 and 5 for the checks below to hold. This
    // canvas fills the screen, so it would hide everything if creation order decided.
    lowObject.AddComponent<Canvas>().sortingOrder = -5;
    MakeImage("under", {0, 0}, {1080, 1920}, {1, 1, 1}, &lowObject);
    Frame();
    // Each point tells one pair apart: the child over its parent at the centre, the higher canvas
    // over the parent at 150, the bare parent at -150, and at 400 the lowest canvas, which only
    // shows where nothing covers it.
    EXPECT_EQ(At({0, 0}), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(At({150, 0}), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(At({-150, 0}), kRed);
    EXPECT_EQ(At({400, 0}), (Color32{255, 255, 255, 255}));
}

TEST_F(DrawTest, CanvasGroupAlphaFadesItsSubtree) {
    auto& img = MakeImage("panel", {0, 0}, {400, 400}, {1, 0, 0});
    auto& group = img.Owner().AddComponent<CanvasGroup>();
    group.alpha = 0.5f;
    Frame();
    // Half of 255 over black is 127.5; the tolerance leaves room for rounding in the blend.
    EXPECT_NEAR(At({0, 0}).r, 128, 2);
    group.alpha = 0;
    Frame();
    EXPECT_EQ(At({0, 0}), kBlack);
}

TEST_F(DrawTest, TextDrawsGlyphsInsideItsRectangleWithItsColours) {
    auto& t = Rect("label", {0, 0}, {800, 200}).AddComponent<Text>();
    t.font = Resources::Load<Font>("UI/Engine/TestFont");
    ASSERT_TRUE(t.font);
    t.fontSize = 120;
    t.alignment = Text::Alignment::MiddleCenter;
    t.text = "AB<color=#00ff00>CD</color>";
    Frame();
    // White needs both channels high and green needs red low, so a glyph counts for one of them at
    // most. Dim pixels at glyph edges fall into neither.
    auto lit = [](Color32 c) { return c.r > 200 && c.g > 200; };
    auto green = [](Color32 c) { return c.g > 200 && c.r < 60; };
    // The text is centred, so the two white letters fall in the left half of the rectangle and the
    // two green ones in the right half.
    EXPECT_GT(Count({-150, 0}, {300, 200}, lit), 10) << "white glyphs left of the middle";
    EXPECT_EQ(Count({-150, 0}, {300, 200}, green), 0);
    EXPECT_GT(Count({150, 0}, {300, 200}, green), 10) << "green glyphs right of the middle";
    EXPECT_EQ(Count({0, 300}, {1000, 200}, lit), 0) << "nothing above the rectangle";
}

TEST_F(DrawTest, TextWrapsAtSpacesToItsWidth) {
    auto& t = Rect("label", {0, 0}, {300, 600}).AddComponent<Text>();
    t.font = Resources::Load<Font>("UI/Engine/TestFont");
    t.fontSize = 60;
    t.text = "Press any key to continue\nnow";
    auto lines = t.LaidOutLines();
    // Fatal on purpose: the next line reads the last element, which an empty list does not have.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.back(), "now");
    // Lines break between words, each within the width unless it is a single word.
    std::string joined;
    // Leaves out the last line, which comes from the explicit line break. Joining the others with
    // spaces must give back the first sentence, so wrapping lost no word.
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        joined += (i ? " " : "") + lines[i];
        float w = t.DrawFont()->MeasureLine(lines[i], 15).x;  // 60 reference px at a quarter
        // A line with a single word has no space to break at and may be wider than the rectangle.
        if (lines[i].find(" ") != std::string::npos) {
            EXPECT_LE(w, 300 / 4.0f) << lines[i];
        }
    }
    EXPECT_EQ(joined, "Press any key to continue");
    t.wrap = false;
    EXPECT_EQ(t.LaidOutLines(), (std::vector<std::string>{"Press any key to continue", "now"}));
}

}  // namespace
