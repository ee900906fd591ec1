// The widget and audio classes offer what the tween library's property tweens expect.

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

class WidgetTweensTest : public testing_support::EngineTest {
protected:
    // The system has to be in the engine before a test steps frames, since the tweens are expected
    // to advance during them.
    WidgetTweensTest() { engine.AddSystem<TweenSystem>(); }
};

TEST_F(WidgetTweensTest, EveryWidgetPropertyTweensToItsValue) {
    auto& ui = SceneObject::Create("ui");
    auto& rect = ui.AddComponent<RectTransform>();
    auto& group = ui.AddComponent<CanvasGroup>();
    auto& image = SceneObject::Create("image").AddComponent<Image>();
    auto& label = SceneObject::Create("label").AddComponent<Text>();
    auto& slider = SceneObject::Create("slider").AddComponent<Slider>();
    auto& source = SceneObject::Create("source").AddComponent<AudioSource>();
    // Starts at a value no check accepts, so a listener that is never called fails the test.
    float heard = -1;
    slider.onValueChanged.AddListener([&](float v) { heard = v; });

    // The seven tweens run side by side for the same half second. Recolor and Fill share one
    // image, so neither may cancel or overwrite the other.
    Tween::Fade(group, 0.25f, 0.5f);
    Tween::Fade(label, 0, 0.5f);
    Tween::Recolor(image, Color{0, 1, 0, 1}, 0.5f);
    Tween::Fill(image, 0.5f, 0.5f);
    Tween::Slide(slider, 0.75f, 0.5f);
    Tween::Volume(source, 0.2f, 0.5f);
    Tween::AnchorMove(rect, {30, 40}, 0.5f);
    // Two steps of 0.25 s make exactly 0.5 s, because 0.25 has an exact binary form; the tweens
    // therefore end on their targets with no remainder of time.
    Frames(2, 0.25f);

    EXPECT_FLOAT_EQ(group.Alpha(), 0.25f);
    EXPECT_FLOAT_EQ(label.GetColor().a, 0);
    EXPECT_EQ(image.GetColor(), (Color{0, 1, 0, 1}));
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(slider.Value(), 0.75f);
    // The slider's tween has to notify listeners as it changes the value, and the last call must
    // carry the final 0.75.
    EXPECT_FLOAT_EQ(heard, 0.75f);
    EXPECT_FLOAT_EQ(source.Volume(), 0.2f);
    EXPECT_EQ(rect.AnchoredPosition(), (Vector2{30, 40}));

    // Starts from the finished move at (30, 40) and changes y alone, so x must still be 30 at the
    // end.
    Tween::AnchorMoveY(rect, 0, 0.5f);
    Frames(2, 0.25f);
    EXPECT_EQ(rect.AnchoredPosition(), (Vector2{30, 0}));
}

}  // namespace
