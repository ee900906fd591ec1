/*
 * Builds one screen of buttons, images, a slider and toggles, draws a single frame with a finger
 * held on one button, and compares pixels with the expected colours. Widgets are placed in
 * reference pixels from the canvas centre, while the finger takes real screen pixels at half that
 * scale. Values and states are set before the frame, so one draw shows them all. The title, ring
 * and captions have no pixel check of their own and are there for the optional screenshot.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UITypes.h"
#include "tests/engine/ui/DrawFixture.h"

using namespace engine;

namespace {

// A screen of every widget kind at half the reference size. With ROPEMAZE_SCREENSHOT_DIR set,
// the frame is also written there as ui_sample.png to be looked at.
class SampleScreenTest : public ui_test::DrawTest {
protected:
    // The base constructor runs first, then the font and sprite members load, and only then does
    // this body register the UI types.
    SampleScreenTest() : DrawTest(540, 960) { RegisterUITypes(); }

    Text& Label(SceneObject& parent, const std::string& s, int size, Color c) {
        auto& o = SceneObject::Create("label", &parent);
        auto& rt = o.AddComponent<RectTransform>();
        // Anchors at opposite corners with a zero size delta make the label exactly fill its
        // parent, so the centred text follows the parent's size.
        rt.SetAnchors({0, 0}, {1, 1});
        rt.SetSizeDelta({0, 0});
        auto& t = o.AddComponent<Text>();
        t.font = font;
        t.fontSize = size;
        t.color = c;
        t.alignment = Text::Alignment::MiddleCenter;
        t.text = s;
        return t;
    }
    Button& MakeButton(const std::string& name, Vector2 at, const std::string& caption, Color c) {
        auto& img = MakeImage(name, at, {560, 150}, c);
        img.sprite = button;
        img.type = Image::Type::Sliced;
        auto& b = img.Owner().AddComponent<Button>();
        Label(img.Owner(), caption, 64, Color::White()).outlineWidth = 3;
        return b;
    }

    // A failed load leaves null here; the test asserts both pointers before it builds anything
    // with them.
    Font* font = Resources::Load<Font>("UI/Engine/TestFont");
    Sprite* button = Resources::Load<Sprite>("UI/Engine/button");
};

TEST_F(SampleScreenTest, EveryWidgetKindDrawsWhereItIsPlaced) {
    ASSERT_TRUE(font);
    ASSERT_TRUE(button);
    // Made before the widgets so that they draw over it. Its green of 70 also enters the expected
    // colour of the see-through disabled button.
    auto& bg = MakeImage("background", {0, 0}, {1080, 1920}, Color::Bytes(40, 70, 110));
    bg.Rect()->SetAnchors({0, 0}, {1, 1});
    bg.Rect()->SetSizeDelta({0, 0});

    auto& title = Rect("title", {0, 760}, {1000, 160}).AddComponent<Text>();
    title.font = font;
    title.fontSize = 110;
    title.alignment = Text::Alignment::MiddleCenter;
    title.outlineWidth = 6;
    title.text = "LEVEL <color=#ffd200>12</color>";

    MakeButton("play", {0, 520}, "PLAY", Color::Bytes(60, 190, 90));
    auto& held = MakeButton("held", {0, 340}, "HELD", Color::Bytes(60, 190, 90));
    MakeButton("off", {0, 160}, "OFF", Color::Bytes(60, 190, 90)).SetInteractable(false);

    // Unlock progress: a picture under a radial fill, and a bar filled from the left.
    auto& ringBack = MakeImage("ringBack", {-260, -120}, {260, 260}, {1, 1, 1, 0.25f});
    ringBack.sprite = button;
    auto& ring = MakeImage("ring", {-260, -120}, {260, 260}, Color::Bytes(255, 210, 0));
    ring.sprite = button;
    ring.type = Image::Type::Filled;
    ring.fillMethod = FillMethod::Radial360;
    ring.fillOrigin = 2;
    ring.SetFillAmount(0.66f);
    auto& barBack = MakeImage("barBack", {160, -120}, {480, 70}, Color::Bytes(20, 30, 50));
    // A child of barBack with the same size, so the two coincide. The bar spans x from -80 to 400,
    // and 0.75 of its 480 pixels puts the fill's end at -80 + 360 = 280.
    auto& bar = MakeImage("bar", {0, 0}, {480, 70}, Color::Bytes(230, 80, 60), &barBack.Owner());
    bar.type = Image::Type::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    bar.SetFillAmount(0.75f);
    Label(barBack.Owner(), "Loading progress: 75%", 40, Color::White());

    // A slider at 0.3 with its fill and handle.
    auto& track = MakeImage("slider", {0, -360}, {800, 40}, Color::Bytes(20, 30, 50));
    auto& slider = track.Owner().AddComponent<Slider>();
    auto& fillArea = Rect("fillArea", {0, 0}, {0, 0}, &track.Owner());
    fillArea.GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    // Has no size of its own: the slider stretches it through its anchors inside fillArea, which
    // in turn fills the track.
    auto& fill = MakeImage("fill", {0, 0}, {0, 0}, Color::Bytes(90, 200, 255), &fillArea);
    auto& handleArea = Rect("handleArea", {0, 0}, {0, 0}, &track.Owner());
    handleArea.GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    auto& handle = MakeImage("handle", {0, 0}, {80, 80}, Color::White(), &handleArea);
    handle.sprite = button;
    slider.fillRect = fill.Rect();
    slider.handleRect = handle.Rect();
    // Set after both rectangles are assigned, so the value has something to move. The track runs
    // from -400 to 400, which puts 0.3 at -400 + 240 = -160.
    slider.SetValue(0.3f);

    // Two toggles, on and off.
    for (int i = 0; i < 2; ++i) {
        auto& box = MakeImage("toggle", {-100.0f + 200 * i, -560}, {120, 120}, Color::White());
        box.sprite = button;
        auto& toggle = box.Owner().AddComponent<Toggle>();
        auto& check = MakeImage("check", {0, 0}, {70, 70}, Color::Bytes(60, 190, 90), &box.Owner());
        toggle.graphic = &check;
        // The mark is assigned first so that this call can show or hide it. The first toggle, at x
        // = -100, is on and the second, at x = 100, is off.
        toggle.SetIsOnWithoutNotify(i == 0);
    }

    // The button's centre (0, 340) is (540, 1300) at full size, and half of that is (270, 650).
    // The finger is not released, so the pressed look is still there when the pixels are read.
    Input::PressFinger({540 / 2, (960 + 340) / 2});  // holds "held" down
    Frame();
    ASSERT_TRUE(held.IsPressed());

    if (const char* dir = std::getenv("ROPEMAZE_SCREENSHOT_DIR")) {
        EXPECT_TRUE(render->SaveScreenshot(std::filesystem::path(dir) / "ui_sample.png"));
    }

    // Allows a difference of up to 7 in each of red, green and blue, and ignores alpha.
    auto near = [](Color32 a, Color32 b) {
        return std::abs(a.r - b.r) < 8 && std::abs(a.g - b.g) < 8 && std::abs(a.b - b.b) < 8;
    };
    Color32 green{60, 190, 90};
    EXPECT_TRUE(near(At({-200, 520}), green)) << "play button body";
    // x = -200 lies on the button bodies, which span -280 to 280, and well left of the centred
    // captions.
    Color32 heldC = At({-200, 340}), offC = At({-200, 160});
    EXPECT_LT(heldC.g, 180) << "pressed look is darker";
    // Disabled: tinted grey at half alpha over the background (green 190 -> about 109).
    EXPECT_NEAR(offC.g, 109, 8) << "disabled look is dimmed and see-through";
    // Sampled 30 below the bar's centre line, near its lower edge, to keep clear of the caption. x
    // = 0 is left of the fill's end at 280, and 380 is right of it but still on the bar.
    EXPECT_TRUE(near(At({0, -150}), Color32{230, 80, 60})) << "bar filled at its left";
    EXPECT_TRUE(near(At({380, -150}), Color32{20, 30, 50})) << "bar empty at its right";
    EXPECT_TRUE(near(At({-300, -360}), Color32{90, 200, 255})) << "slider fill up to 0.3";
    EXPECT_TRUE(near(At({200, -360}), Color32{20, 30, 50})) << "slider track beyond";
    EXPECT_TRUE(near(At({-100, -560}), green)) << "toggle on shows its mark";
    EXPECT_FALSE(near(At({100, -560}), green)) << "toggle off hides it";
}

}  // namespace
