/*
 * Checks how anchors, pivot, size delta and anchored position become a rectangle and a transform
 * position, and how later changes flow back. A table of cases drives one parameterised test inside
 * a 400 x 200 parent; further tests resize the parent, move the transform directly, re-parent, and
 * map screen points through rotation and scale. Values read straight after a setter must already
 * be current, while a parent's resize is checked after Frame() has run a layout pass.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/UIFixture.h"

using namespace engine;
using ui_test::UITest;

namespace {

struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    // x and y are the lower-left corner measured from the pivot, so they are minus pivot times
    // size: a 100 x 50 element with a centred pivot starts at (-50, -25).
    UIRect rect;            // expected, in the element's local space
    Vector2 localPosition;  // expected, in the parent's (400 x 200, pivot centre) space
};

class LayoutTable : public UITest, public testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTable, PlacesAndSizesInsideParent) {
    const LayoutCase& c = GetParam();
    auto& parent = Rect("parent", {0, 0}, {400, 200});
    // Starts at zero size in the parent's centre, so the expected numbers come from the four
    // setters below. No Frame() follows them, which means the results must not depend on a layout
    // pass.
    auto& rt = *Rect("child", {0, 0}, {0, 0}, &parent).GetComponent<RectTransform>();
    rt.SetAnchors(c.anchorMin, c.anchorMax);
    rt.SetPivot(c.pivot);
    rt.SetSizeDelta(c.sizeDelta);
    rt.SetAnchoredPosition(c.anchoredPosition);
    EXPECT_EQ(rt.Rect(), c.rect) << c.name;
    Vector3 local = rt.GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(local.x, c.localPosition.x) << c.name;
    EXPECT_FLOAT_EQ(local.y, c.localPosition.y) << c.name;
}

// Size is the size delta plus the anchors' span of the parent, and position is the anchor point
// plus the anchored position. With margins, 400 - 20 gives 380 and 200 - 40 gives 160. Across the
// top, the anchors span the full width but no height, so the size is 400 x 30, and the top edge at
// y = 100 less 10 puts the pivot at 90.
INSTANTIATE_TEST_SUITE_P(Cases, LayoutTable,
                         testing::Values(LayoutCase{"centred",
                                                    {.5f, .5f},
                                                    {.5f, .5f},
                                                    {.5f, .5f},
                                                    {100, 50},
                                                    {10, 20},
                                                    {-50, -25, 100, 50},
                                                    {10, 20}},
                                         LayoutCase{"lower-left corner, pivot lower-left",
                                                    {0, 0},
                                                    {0, 0},
                                                    {0, 0},
                                                    {100, 50},
                                                    {5, 5},
                                                    {0, 0, 100, 50},
                                                    {-195, -95}},
                                         LayoutCase{"upper-right corner, pivot upper-right",
                                                    {1, 1},
                                                    {1, 1},
                                                    {1, 1},
                                                    {100, 50},
                                                    {0, 0},
                                                    {-100, -50, 100, 50},
                                                    {200, 100}},
                                         LayoutCase{"stretch with margins",
                                                    {0, 0},
                                                    {1, 1},
                                                    {.5f, .5f},
                                                    {-20, -40},
                                                    {0, 0},
                                                    {-190, -80, 380, 160},
                                                    {0, 0}},
                                         LayoutCase{"stretch across the top",
                                                    {0, 1},
                                                    {1, 1},
                                                    {.5f, 1},
                                                    {0, 30},
                                                    {0, -10},
                                                    {-200, -30, 400, 30},
                                                    {0, 90}}));

TEST_F(UITest, ParentResizeMovesAnchoredChildrenAtTheNextLayout) {
    auto& parent = Rect("parent", {0, 0}, {400, 200});
    auto& rt = *Rect("child", {0, 0}, {20, 20}, &parent).GetComponent<RectTransform>();
    // The anchored position stays (0, 0) while its origin moves to the parent's upper-right
    // corner, so local x goes from 0 to half the parent's width, 200.
    rt.SetAnchors({1, 1}, {1, 1});
    EXPECT_FLOAT_EQ(rt.GetTransform().LocalPosition().x, 200);
    parent.GetComponent<RectTransform>()->SetSizeDelta({600, 200});
    Frame();
    EXPECT_FLOAT_EQ(rt.GetTransform().LocalPosition().x, 300);
    // The anchored position is an offset from the anchor, so the resize changes the local position
    // (600 / 2 = 300) and leaves this alone.
    EXPECT_EQ(rt.AnchoredPosition(), Vector2(0, 0));
}

TEST_F(UITest, MovingTheTransformDirectlyMovesTheAnchoredPosition) {
    auto& o = Rect("a", {10, 10}, {20, 20});
    auto& rt = *o.GetComponent<RectTransform>();
    // Bypasses SetAnchoredPosition() on purpose: the anchored position has to be worked back from
    // the transform, or the next layout would return the element to (10, 10).
    o.GetTransform().SetLocalPosition({0, 0, 5});
    EXPECT_EQ(rt.AnchoredPosition(), Vector2(0, 0));
    Frame();  // a layout pass must not undo the move, and z is kept
    EXPECT_EQ(o.GetTransform().LocalPosition(), Vector3(0, 0, 5));
    // Re-parenting with the world position kept is a move as well.
    auto& other = Rect("other", {100, 0}, {50, 50});
    // The element stays at the canvas centre while its new parent's centre is 100 to the right, so
    // its offset becomes 0 - 100 = -100.
    o.SetParent(&other, true);
    EXPECT_EQ(rt.AnchoredPosition(), Vector2(-100, 0));
    Frame();
    // World x is in screen pixels here: the canvas centre is at 540 on the 1080 wide screen, and
    // 540 + 100 - 100 leaves the element where it was.
    EXPECT_FLOAT_EQ(o.GetTransform().Position().x, 540);
}

TEST_F(UITest, ScreenPointsMapThroughRotationAndScale) {
    auto& o = Rect("a", {100, 0}, {200, 100});
    auto& rt = *o.GetComponent<RectTransform>();
    o.GetTransform().SetLocalEulerAngles({0, 0, 90});
    // Turned a quarter: 100 wide on screen along y, 200 tall.
    EXPECT_TRUE(rt.ContainsScreenPoint(Screen({100, 95})));
    // Unrotated, the element would span x from 0 to 200 and contain this point; turned, it reaches
    // only 50 to either side of x = 100. The point above is the reverse case, inside only because
    // of the turn.
    EXPECT_FALSE(rt.ContainsScreenPoint(Screen({100 + 60, 0})));
    // A zero scale flattens the element, so no inverse mapping exists. The conversion must report
    // failure through its return value, and the hit test must then miss even at the element's own
    // centre.
    o.GetTransform().SetLocalScale({0, 0, 1});
    Vector2 local;
    EXPECT_FALSE(rt.ScreenToLocal(Screen({100, 0}), local));
    EXPECT_FALSE(rt.ContainsScreenPoint(Screen({100, 0})));
}

}  // namespace
