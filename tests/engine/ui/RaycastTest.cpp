/*
 * Checks which graphics lie under a point, in which order, and what that means for presses and for
 * the input system. Widgets are placed in reference units from the canvas centre, and the
 * fixture's helper turns such points into screen pixels for raycasts and taps. Some tests compare
 * the raycast list itself, others count button clicks to see where a press ends up. Changes to a
 * group or to sorting take effect in the next raycast without a frame in between.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIRaycaster.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;
using ui_test::Box;
using ui_test::UITest;

namespace {

// Turns the raycast result into object names in the same order, so a failed check shows what was
// hit. An empty list means that nothing was.
std::vector<std::string> HitNames(Vector2 p) {
    std::vector<Graphic*> hits;
    UIRaycaster::RaycastAll(p, hits);
    std::vector<std::string> names;
    for (Graphic* g : hits) names.push_back(g->Owner().Name());
    return names;
}

TEST_F(UITest, RaycastListsHitsTopmostFirst) {
    auto& back = Rect("back", {0, 0}, {400, 400});
    back.AddComponent<Box>();
    auto& child = Rect("child", {0, 0}, {100, 100}, &back);
    child.AddComponent<Box>();
    Rect("front", {50, 0}, {100, 100}).AddComponent<Box>();  // later sibling: drawn over back
    // At x = 40 all three overlap: back reaches 200 from the centre, child 50, and front covers 0
    // to 100. The later sibling comes before the child of the earlier one, since a whole subtree
    // is drawn before the next sibling.
    EXPECT_EQ(HitNames(Screen({40, 0})), (std::vector<std::string>{"front", "child", "back"}));
    EXPECT_EQ(HitNames(Screen({-150, 0})), (std::vector<std::string>{"back"}));
    EXPECT_TRUE(HitNames(Screen({300, 0})).empty());
    EXPECT_FALSE(UIRaycaster::IsPointerOverUI(Screen({300, 0})));
    EXPECT_TRUE(UIRaycaster::IsPointerOverUI(Screen({0, 0})));
}

TEST_F(UITest, RaycastSkipsWhatCannotCatchThePointer) {
    auto& plain = Rect("notTarget", {0, 0}, {100, 100});
    plain.AddComponent<Box>().raycastTarget = false;
    auto& off = Rect("inactive", {0, 0}, {100, 100});
    off.AddComponent<Box>();
    off.SetActive(false);
    auto& disabled = Rect("disabled", {0, 0}, {100, 100});
    disabled.AddComponent<Box>().SetEnabled(false);
    // All three boxes lie under the point, each ruled out in a different way, so a single one
    // getting through would show up in the list.
    EXPECT_TRUE(HitNames(Screen({0, 0})).empty());
}

TEST_F(UITest, CanvasGroupThatDoesNotBlockLetsPressesThroughToWhatIsBelow) {
    int clicks = 0;
    // Made before the overlay, so the overlay is drawn above it and gets the first chance at the
    // press.
    Widget<Button>("under", {0, 0}, {200, 200}).onClick.AddListener([&] { ++clicks; });
    auto& overlay = Rect("overlay", {0, 0}, {1080, 1920});
    overlay.AddComponent<Box>();
    auto& group = overlay.AddComponent<CanvasGroup>();
    Rect("inside", {0, 0}, {50, 50}, &overlay).AddComponent<Box>();

    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 0) << "a blocking overlay must swallow the press";
    // The group covers its own object and the box nested in it. Both must leave the list for the
    // button below to be reached.
    group.blocksRaycasts = false;
    EXPECT_EQ(HitNames(Screen({0, 0})), (std::vector<std::string>{"under"}));
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UITest, HigherSortingCanvasIsHitFirst) {
    auto& topObject = SceneObject::Create("TopCanvas");
    auto& top = topObject.AddComponent<Canvas>();
    top.sortingOrder = 10;
    Rect("onTop", {0, 0}, {100, 100}, &topObject).AddComponent<Box>();
    Rect("onBase", {0, 0}, {100, 100}).AddComponent<Box>();
    EXPECT_EQ(HitNames(Screen({0, 0})), (std::vector<std::string>{"onTop", "onBase"}));
    // Only the order value changes here, and the list turns around. The widgets and the order they
    // were made in stay the same.
    top.sortingOrder = -1;
    EXPECT_EQ(HitNames(Screen({0, 0})), (std::vector<std::string>{"onBase", "onTop"}));
}

}  // namespace

namespace {

TEST_F(UITest, InputAsksTheUiWhetherThePointerIsOverIt) {
    Rect("panel", {0, 0}, {200, 200}).AddComponent<Box>();
    EXPECT_TRUE(Input::IsOverUi(Screen({0, 0})));
    EXPECT_FALSE(Input::IsOverUi(Screen({0, 300})));
    // The check without an argument uses the current pointer position, so a press has to put the
    // pointer on the panel first.
    Press(Screen({0, 0}));
    EXPECT_TRUE(Input::IsPointerOverUi());
}

TEST_F(UITest, PressAndReleaseBeforeOneFrameStillClick) {
    int clicks = 0;
    Widget<Button>("b", {0, 0}, {200, 100}).onClick.AddListener([&] { ++clicks; });
    // Both events arrive before the UI has run once. Looking only at the final state of the
    // finger, which is up, would lose the click.
    Input::PressFinger(Screen({0, 0}));
    Input::ReleaseFinger(Screen({0, 0}));
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UITest, CanvasRescalesWhenTheScreenChanges) {
    int clicks = 0;
    auto& b = Widget<Button>("b", {200, 0}, {100, 100});
    b.onClick.AddListener([&] { ++clicks; });
    Screen::SetSize(540, 960);
    Frame();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    // At half scale the centre of the screen is x = 270 and the offset of 200 becomes 100. The
    // button is 50 pixels wide there, so it reaches 25 to each side: the tap at 20 hits and the
    // one at 30 misses.
    EXPECT_EQ(b.GetTransform().Position(), Vector3(270 + 100, 480, 0));
    Tap({270 + 100 + 20, 480});
    EXPECT_EQ(clicks, 1);
    Tap({270 + 100 + 30, 480});  // 60 reference pixels right of the centre: outside
    EXPECT_EQ(clicks, 1);
}

}  // namespace
