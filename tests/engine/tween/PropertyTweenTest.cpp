/*
 * Runs fade, colour and anchor tweens on small components that hold just a value with its getter
 * and setter, and reads the value back after a set number of frames. It also covers how a tween
 * ends when its component is destroyed, and how it is found again through that component.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tween.h"
#include "tests/engine/tween/TweenTestSupport.h"

using namespace engine;

namespace {

// Stand-ins with the getter/setter names the widgets use.
class FakeGraphic : public Component {
    ENGINE_TYPE(FakeGraphic)
public:
    // There is no alpha accessor here, so a fade has to read the whole colour and write it back
    // with a new alpha.
    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
    Color color{1, 0, 0, 1};
};

class FakeGroup : public Component {
    ENGINE_TYPE(FakeGroup)
public:
    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
    float alpha = 1;
};

class FakeRect : public Component {
    ENGINE_TYPE(FakeRect)
public:
    Vector2 AnchoredPosition() { return position; }
    void SetAnchoredPosition(Vector2 p) { position = p; }
    Vector2 position{10, 20};
};

class PropertyTweenTest : public tween_test::TweenFixture {};

TEST_F(PropertyTweenTest, FadeUsesAlphaWhenThereIsOneAndTheColoursAlphaOtherwise) {
    auto& graphic = object.AddComponent<FakeGraphic>();
    auto& group = object.AddComponent<FakeGroup>();
    Tween::Fade(graphic, 0, 1).SetEase(Ease::Linear);
    Tween::Fade(group, 0.5f, 1).SetEase(Ease::Linear);
    Frames(2, 0.25f);
    // Halfway from 1 to 0 the alpha is 0.5 and the red must be untouched; the group, going from 1
    // to 0.5, stands at 0.75.
    EXPECT_EQ(graphic.color, (Color{1, 0, 0, 0.5f}));
    EXPECT_NEAR(group.alpha, 0.75f, 1e-5);
    Frames(2, 0.25f);
    EXPECT_EQ(graphic.color.a, 0);
    EXPECT_EQ(group.alpha, 0.5f);
}

TEST_F(PropertyTweenTest, RecolorAndAnchorMovesReachTheirValues) {
    auto& graphic = object.AddComponent<FakeGraphic>();
    auto& rect = object.AddComponent<FakeRect>();
    auto& other = SceneObject::Create("other").AddComponent<FakeRect>();
    Tween::Recolor(graphic, Color{0, 0, 1, 1}, 0.5f);
    Tween::AnchorMove(rect, {0, 0}, 0.5f);
    // Each of the two loops takes 0.5 s: the first moves y from 20 to 50, the second brings it
    // back to 20. The x of 10 must not change.
    Tween::AnchorMoveY(other, 50, 0.5f).SetLoops(2, LoopType::Yoyo);
    Frames(2, 0.25f);
    EXPECT_EQ(graphic.color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(rect.position, (Vector2{0, 0}));
    EXPECT_EQ(other.position, (Vector2{10, 50}));
    Frames(2, 0.25f);
    EXPECT_EQ(other.position, (Vector2{10, 20}));
}

TEST_F(PropertyTweenTest, TweenOfADestroyedWidgetEndsAndKillTargetFindsIt) {
    auto& doomed = SceneObject::Create("doomed").AddComponent<FakeGroup>();
    bool completed = false;
    Tween fade = Tween::Fade(doomed, 0, 1).OnComplete([&] { completed = true; });
    Frame(0.25f);
    SceneObject::Destroy(doomed);
    // Eight frames are 2 s, twice the length of the fade, so a tween that outlived its component
    // would have completed by now.
    Frames(8, 0.25f);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(fade.IsActive());

    auto& group = object.AddComponent<FakeGroup>();
    Tween::Fade(group, 0, 1);
    // The handle from Fade was dropped, so the component is the way to reach the tween. The result
    // is the number of tweens killed.
    EXPECT_EQ(Tween::KillTarget(group), 1);
}

}  // namespace
