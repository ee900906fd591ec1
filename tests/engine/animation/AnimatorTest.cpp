/*
 * Checks that an animator's states, parameters and transitions come out as the right animation on
 * the figure below it. The fixture builds a parent object with the animator and a child with the
 * figure, loads test assets into both and switches them on together. The tests then drive the
 * animator by hashed names, step engine frames and read back both components, so a state change
 * that never reaches the figure is caught too.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Figure.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

const int32_t kIdle = Animator::NameHash("Idle");
const int32_t kRun = Animator::NameHash("Run");
const int32_t kWin = Animator::NameHash("Win");
const int32_t kLose = Animator::NameHash("Lose");
const int32_t kIsRunning = Animator::NameHash("IsRunning");
const int32_t kCheer = Animator::NameHash("Cheer");

class AnimatorTest : public testing_support::EngineTest {
protected:
    // The parent stays inactive until the controller and the figure's data are set, so both
    // components first become active with their fields complete. The animation types are
    // registered before the first asset of those types is loaded.
    AnimatorTest() {
        RegisterAnimationTypes();
        auto& o = SceneObject::Create("character");
        o.SetActive(false);
        animator = &o.AddComponent<Animator>();
        animator->controller = Resources::Load<AnimatorController>("UI/Engine/TestAnimator");
        auto& model = SceneObject::Create("model", &o);
        figure = &model.AddComponent<Figure>();
        figure->data = Resources::Load<FigureData>("UI/Engine/TestFigure");
        o.SetActive(true);
    }
    Animator* animator;
    Figure* figure;
};

// Both expected values lie above the int32_t maximum, so the casts turn them negative: hashes are
// kept as signed numbers.
TEST(AnimatorHash, IsFnv1aOfTheName) {
    EXPECT_EQ(Animator::NameHash(""), static_cast<int32_t>(2166136261u));
    EXPECT_EQ(Animator::NameHash("a"), static_cast<int32_t>(0xe40c292cu));
    EXPECT_NE(Animator::NameHash("Idle"), Animator::NameHash("IdleUI"));
}

TEST_F(AnimatorTest, StartsInTheDefaultStateOnItsFigure) {
    ASSERT_NE(animator->controller.Get(), nullptr);
    EXPECT_TRUE(animator->IsInState(kIdle));
    EXPECT_EQ(animator->CurrentStateHash(), kIdle);
    EXPECT_EQ(figure->CurrentAnimation(), "idle");
}

TEST_F(AnimatorTest, PlayByHashSwitchesStateAndFigureAnimation) {
    animator->Play(kLose);
    EXPECT_TRUE(animator->IsInState(kLose));
    EXPECT_EQ(figure->CurrentAnimation(), "lose_loop");
    // 30 frames of 1/60 s make 0.5 s, so a normalized time of 0.5 means this state lasts 1 s.
    Frames(30, 1.0f / 60);
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-3f);

    animator->Play(kRun, 0.5f);  // half-way into the run cycle
    // Play takes its start as a fraction of the state while TrackTime is in seconds: half of a 0.4
    // s cycle is 0.2 s.
    EXPECT_NEAR(figure->TrackTime(), 0.2f, 1e-5f);

    LogCapture log;
    animator->Play(Animator::NameHash("Fly"));
    EXPECT_TRUE(animator->IsInState(kRun));
    EXPECT_TRUE(log.Contains("no state"));
}

TEST_F(AnimatorTest, BoolParameterDrivesTransitionsBothWays) {
    EXPECT_FALSE(animator->GetBool(kIsRunning));
    animator->SetBool(kIsRunning, true);
    Frame();
    EXPECT_TRUE(animator->IsInState(kRun));
    EXPECT_EQ(figure->CurrentAnimation(), "run");
    Frame();
    EXPECT_TRUE(animator->IsInState(kRun)) << "no transition back while the flag holds";
    animator->SetBool(kIsRunning, false);
    Frame();
    EXPECT_TRUE(animator->IsInState(kIdle));
}

TEST_F(AnimatorTest, TriggerIsUsedUpAndExitTimeReturnsToIdle) {
    animator->SetTrigger(kCheer);
    Frame();
    EXPECT_TRUE(animator->IsInState(kWin));
    // GetBool reads triggers as well. Taking the transition has cleared this one, so it cannot
    // fire again once the animator is back in Idle.
    EXPECT_FALSE(animator->GetBool(kCheer));
    Frames(20, 1.0f / 60);  // 0.33 s of a 0.5 s state
    EXPECT_TRUE(animator->IsInState(kWin));
    // The 20 and 12 frames add up to 0.533 s, past the 0.5 s end, so the state leaves by time
    // alone with no parameter set.
    Frames(12, 1.0f / 60);
    EXPECT_TRUE(animator->IsInState(kIdle));
    EXPECT_EQ(figure->CurrentAnimation(), "idle");
}

TEST_F(AnimatorTest, NumericParametersAreKept) {
    const int32_t speed = Animator::NameHash("AttackSpeed");
    animator->SetFloat(speed, 1.5f);
    animator->SetInteger(Animator::NameHash("AttackIndex"), 3);
    EXPECT_FLOAT_EQ(animator->GetFloat(speed), 1.5f);
    EXPECT_EQ(animator->GetInteger(Animator::NameHash("AttackIndex")), 3);
    EXPECT_EQ(animator->GetInteger(Animator::NameHash("Unset")), 0);
}

}  // namespace
