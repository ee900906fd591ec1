/*
 * Drives buttons, toggles and sliders with a virtual finger and checks their events, state and
 * look. Press, Move and Release each run one frame, so a result can be read right after the step
 * that causes it. Listeners write to local counters or lists, which show both how often an event
 * fired and with what value. Points are given from the canvas centre, where the widgets under test
 * are placed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;
using ui_test::Box;
using ui_test::UITest;

namespace {

struct PressCase {
    const char* name;
    Vector2 press, release;
    int clicks;
};

class ButtonPressTable : public UITest, public testing::WithParamInterface<PressCase> {};

TEST_P(ButtonPressTable, ClicksOnlyWhenPressAndReleaseAreBothOnIt) {
    const PressCase& c = GetParam();
    int clicks = 0;
    Widget<Button>("b", {0, 0}, {200, 100}).onClick.AddListener([&] { ++clicks; });
    Press(Screen(c.press));
    // Passes through the midpoint so that the drag has a frame of its own between press and
    // release.
    Move(Screen((c.press + c.release) * 0.5f));
    Release(Screen(c.release));
    EXPECT_EQ(clicks, c.clicks) << c.name;
}

// The button covers 100 to either side and 50 up and down. Its edge counts as inside, so (100, 50)
// clicks and x = 101 does not. A small move within the button, as in the first case, does not
// cancel the click.
INSTANTIATE_TEST_SUITE_P(Cases, ButtonPressTable,
                         testing::Values(PressCase{"inside", {0, 0}, {10, 10}, 1},
                                         PressCase{"dragged off", {0, 0}, {300, 0}, 0},
                                         PressCase{"dragged on", {300, 0}, {0, 0}, 0},
                                         PressCase{"edge", {100, 50}, {100, 50}, 1},
                                         PressCase{"outside", {101, 0}, {101, 0}, 0}));

TEST_F(UITest, ButtonThatIsNotInteractableNeitherClicksNorLetsThrough) {
    int under = 0, clicks = 0;
    Widget<Button>("under", {0, 0}, {400, 400}).onClick.AddListener([&] { ++under; });
    // Created after "under" and overlapping its centre, so it is the one the finger meets.
    // Disabled, it must still absorb the tap instead of passing it down.
    auto& b = Widget<Button>("b", {0, 0}, {200, 100});
    b.onClick.AddListener([&] { ++clicks; });
    b.SetInteractable(false);
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(under, 0);
    EXPECT_EQ(b.TargetGraphic()->Tint(), b.disabledColor);

    b.SetInteractable(true);
    // The group sits on the button's own object. The button's own flag is on again by now, so the
    // group alone blocks the next tap.
    auto& group = b.Owner().AddComponent<CanvasGroup>();
    group.interactable = false;
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 0) << "a non-interactable group above disables the button";
    group.interactable = true;
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UITest, ButtonShowsThePressedLookWhileHeld) {
    auto& b = Widget<Button>("b", {0, 0}, {200, 100});
    Graphic* g = b.TargetGraphic();
    Press(Screen({0, 0}));
    EXPECT_TRUE(b.IsPressed());
    EXPECT_EQ(g->Tint(), b.pressedColor);
    // The tint must also reach the colour used for drawing, not just be stored.
    Color drawn = g->DrawColor();
    EXPECT_LT(drawn.r, 1.0f);
    Move(Screen({300, 0}));  // off the button, still held: normal look
    // Being pressed lasts as long as the hold, wherever the finger goes, while the pressed tint
    // also needs the finger over the button.
    EXPECT_TRUE(b.IsPressed());
    EXPECT_EQ(g->Tint(), b.normalColor);
    Move(Screen({10, 0}));
    EXPECT_EQ(g->Tint(), b.pressedColor);
    Release(Screen({0, 0}));
    EXPECT_FALSE(b.IsPressed());
    EXPECT_EQ(g->Tint(), b.normalColor);
}

TEST_F(UITest, ClickListenerMayDestroyItsButton) {
    auto& b = Widget<Button>("b", {0, 0}, {200, 100});
    int clicks = 0;
    // The owner is destroyed while its own click is still being raised, so raising the event must
    // survive that. After the tap, b must not be used again; the second tap goes to the bare
    // position.
    b.onClick.AddListener([&] {
        ++clicks;
        b.Owner().Destroy();
    });
    Tap(Screen({0, 0}));
    Frame();
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UITest, ToggleFlipsOnClickAndCanBeSetWithoutNotifying) {
    auto& t = Widget<Toggle>("t", {0, 0}, {100, 100});
    auto& check = Rect("check", {0, 0}, {50, 50}, &t.Owner()).AddComponent<Box>();
    // The mark covers the toggle's centre, where the taps land, and would otherwise be the thing
    // they hit.
    check.raycastTarget = false;
    t.graphic = &check;
    std::vector<bool> changes;
    t.onValueChanged.AddListener([&](bool on) { changes.push_back(on); });

    t.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(t.IsOn());
    EXPECT_FALSE(check.Enabled());
    EXPECT_TRUE(changes.empty());

    Tap(Screen({0, 0}));
    EXPECT_TRUE(t.IsOn());
    EXPECT_TRUE(check.Enabled());
    Tap(Screen({0, 0}));
    t.SetIsOn(false);  // already off: no change, no event
    // Two entries for the two taps: neither the silent set at the start nor the repeated false
    // adds one.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(UITest, SliderValueIsClampedAndSetWithoutNotifyIsSilent) {
    auto& s = Widget<Slider>("s", {0, 0}, {400, 40});
    std::vector<float> changes;
    s.onValueChanged.AddListener([&](float v) { changes.push_back(v); });
    s.SetValueWithoutNotify(0.4f);
    EXPECT_FLOAT_EQ(s.Value(), 0.4f);
    // Clamped to the upper end of the initial range, so the listener receives 1 and not 3.
    s.SetValue(3);
    EXPECT_FLOAT_EQ(s.Value(), 1);
    s.SetValue(1);  // unchanged: no event
    s.minValue = 0;
    s.maxValue = 10;
    s.wholeNumbers = true;
    // Rounds to 7, which is 0.7 of the range 0 to 10. Changing the range and the rounding flag
    // raised no event, so the list holds just 1 and 7.
    s.SetValue(6.6f);
    EXPECT_EQ(changes, (std::vector<float>{1, 7}));
    EXPECT_FLOAT_EQ(s.NormalizedValue(), 0.7f);
}

TEST_F(UITest, SliderFollowsTheFingerAndStretchesItsFill) {
    auto& s = Widget<Slider>("s", {0, 0}, {400, 40});
    auto& fillArea = Rect("fillArea", {0, 0}, {0, 0}, &s.Owner());
    // Makes the area as wide as the slider, 400, so the fill's anchors are fractions of the full
    // track.
    fillArea.GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    auto& fill = *Rect("fill", {0, 0}, {0, 0}, &fillArea).GetComponent<RectTransform>();
    s.fillRect = &fill;
    std::vector<float> changes;
    s.onValueChanged.AddListener([&](float v) { changes.push_back(v); });

    // The track runs from -200 to 200, so -100 is 100 / 400 = 0.25. Once pressed, the slider keeps
    // following the finger outside its rectangle, and the release point sets the value too: 300 /
    // 400 = 0.75.
    Press(Screen({-100, 0}));  // a quarter along
    EXPECT_FLOAT_EQ(s.Value(), 0.25f);
    Move(Screen({500, 30}));  // past the end: clamped
    EXPECT_FLOAT_EQ(s.Value(), 1);
    Release(Screen({100, 0}));
    EXPECT_FLOAT_EQ(s.Value(), 0.75f);
    EXPECT_EQ(changes, (std::vector<float>{0.25f, 1, 0.75f}));
    EXPECT_EQ(fill.AnchorMax(), Vector2(0.75f, 1));
    // The fill has no size delta, so its width comes from the anchors alone: 0.75 x 400 = 300.
    EXPECT_FLOAT_EQ(fill.Rect().width, 300);

    s.direction = Slider::Direction::RightToLeft;
    // Setting the value after the change of direction lays the fill out again, now from the right
    // end: a quarter covers 0.75 to 1.
    s.SetValueWithoutNotify(0.25f);
    EXPECT_EQ(fill.AnchorMin(), Vector2(0.75f, 0));
    EXPECT_EQ(fill.AnchorMax(), Vector2(1, 1));
}

}  // namespace
