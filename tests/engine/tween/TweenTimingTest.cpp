/*
 * Pins down in which frame a tween starts, moves, loops and completes, and how much time it has
 * used by then. The frame steps are chosen so that the expected value can be worked out by hand,
 * mostly with a linear ease. Time beyond a delay or a loop boundary is carried on instead of
 * dropped, which several tests check with frames that overshoot. The last tests cover tweens made
 * while a frame is already running.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/Tween.h"
#include "tests/engine/tween/TweenTestSupport.h"

using namespace engine;

namespace {

class TweenTimingTest : public tween_test::TweenFixture {};

TEST_F(TweenTimingTest, CompletesInTheFrameInWhichItsDurationHasPassed) {
    struct Case {
        float duration, frame;
        int frames;  // frame in which it must complete
    };
    // The frame counts are duration over step: 0.15 / 0.05 = 3, 0.15 * 60 = 9 and 0.5 / 0.1 = 5.
    // Summed float steps can miss the duration by a rounding error, which must not cost an extra
    // frame.
    for (Case c : {Case{0.15f, 0.05f, 3}, Case{0.15f, 1 / 60.0f, 9}, Case{0.5f, 0.1f, 5}}) {
        SCOPED_TRACE(c.frame);
        int completedAt = 0;
        // Each case leaves the scale at one, so it is reset to give the next tween a way to go.
        tr().SetLocalScale(Vector3::Zero());
        Tween::Scale(tr(), 1, c.duration).SetEase(Ease::Linear).OnComplete([&] {
            completedAt = static_cast<int>(Time::FrameCount());
        });
        // The frame counter runs on through all cases, so completion is measured from here. Zero
        // in completedAt means that the callback has not run.
        const auto start = Time::FrameCount();
        Frames(c.frames - 1, c.frame);
        EXPECT_EQ(completedAt, 0);
        EXPECT_LT(tr().LocalScale().x, 1);
        Frame(c.frame);
        EXPECT_EQ(completedAt, start + c.frames);
        EXPECT_EQ(tr().LocalScale(), Vector3::One());
    }
}

TEST_F(TweenTimingTest, ValueFollowsTheEaseOnTheWay) {
    tr().SetPosition({0, 0, 0});
    Tween::Move(tr(), {4, 0, 0}, 1).SetEase(Ease::Linear);
    Frame(0.25f);
    EXPECT_NEAR(tr().Position().x, 1, 1e-5);
    // Without this the first tween would still be alive and write the same position as the next
    // one.
    Tween::KillTarget(tr());
    tr().SetPosition({0, 0, 0});
    Tween::Move(tr(), {4, 0, 0}, 1);  // default ease: quadratic out
    Frames(2, 0.25f);
    // Halfway in time, the quadratic ease gives 1 - 0.5 * 0.5 = 0.75, and 0.75 of 4 is 3. A linear
    // ease would give 2.
    EXPECT_NEAR(tr().Position().x, 3, 1e-5);
}

TEST_F(TweenTimingTest, DelayPostponesTheStartAndItsLeftoverCounts) {
    tr().SetPosition({1, 0, 0});
    bool started = false;
    Tween::Move(tr(), {3, 0, 0}, 0.2f).SetEase(Ease::Linear).SetDelay(0.25f).OnStart([&] {
        started = true;
    });
    tr().SetPosition({2, 0, 0});  // the start value is read when the delay is over
    Frame(0.2f);
    EXPECT_FALSE(started);
    EXPECT_FLOAT_EQ(tr().Position().x, 2);
    Frame(0.1f);  // 0.05 s past the delay
    EXPECT_TRUE(started);
    // The leftover 0.05 s is a quarter of 0.2 s, so x goes a quarter of the way from 2 to 3.
    // Starting from the position at creation, 1, it would be 1.5.
    EXPECT_NEAR(tr().Position().x, 2.25f, 1e-4);
}

TEST_F(TweenTimingTest, UnscaledTweensRunUnderATimeScaleOfZeroScaledOnesWait) {
    Time::SetTimeScale(0);
    auto& other = SceneObject::Create("other");
    Tween scaled = Tween::Scale(tr(), 2, 0.3f);
    bool unscaledDone = false;
    Tween::Scale(other.GetTransform(), 2, 0.3f).SetUnscaled().OnComplete([&] {
        unscaledDone = true;
    });
    bool delayedCall = false;
    Tween::DelayedCall(0.2f, [&] { delayedCall = true; }).SetUnscaled();
    // Six frames of 0.05 s cover the 0.3 s in unscaled time only. The scaled tween has used none
    // of its duration and needs six more frames once the scale is back at 1.
    Frames(6, 0.05f);
    EXPECT_TRUE(unscaledDone);
    EXPECT_TRUE(delayedCall);
    EXPECT_EQ(other.GetTransform().LocalScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(tr().LocalScale(), Vector3::One());
    EXPECT_TRUE(scaled.IsActive());
    Time::SetTimeScale(1);
    Frames(6, 0.05f);
    EXPECT_FALSE(scaled.IsActive());
    EXPECT_EQ(tr().LocalScale(), (Vector3{2, 2, 2}));
}

TEST_F(TweenTimingTest, YoyoLoopsGoThereAndBack) {
    // Alpha-like value: 0 -> 1 in 0.5 s, two yo-yo loops: 1 at 0.5 s, 0 again at 1.0 s.
    float alpha = 0;
    int steps = 0;
    bool done = false;
    Tween::To<float>(
        nullptr, [&] { return alpha; }, [&](float a) { alpha = a; }, 1, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { done = true; });
    Frames(2, 0.125f);
    EXPECT_NEAR(alpha, 0.5f, 1e-5);
    Frames(2, 0.125f);
    EXPECT_NEAR(alpha, 1, 1e-5);
    EXPECT_EQ(steps, 1);
    // At 0.625 s the way back is a quarter done, which gives 1 - 0.25. The step callback counts
    // the turn at 0.5 s and also the end at 1.0 s, where the completion runs too.
    Frame(0.125f);
    EXPECT_NEAR(alpha, 0.75f, 1e-5);
    Frames(3, 0.125f);
    EXPECT_NEAR(alpha, 0, 1e-5);
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(done);
}

TEST_F(TweenTimingTest, RestartLoopsStartOverAndEndlessLoopsNeverComplete) {
    float v = 0;
    int steps = 0;
    Tween::FromTo<float>(
        nullptr, [&](float x) { v = x; }, 0, 1, 0.2f)
        .SetEase(Ease::Linear)
        .SetLoops(-1)
        .OnStepComplete([&] { ++steps; });
    Frame(0.1f);
    EXPECT_NEAR(v, 0.5f, 1e-5);
    Frame(0.15f);  // 0.25 s: 0.05 s into the second loop
    EXPECT_NEAR(v, 0.25f, 1e-5);
    // The total comes to 4.25 s, between two loop boundaries, so a small rounding error in the
    // summed steps cannot change the count.
    Frames(40, 0.1f);
    EXPECT_EQ(steps, 21);  // 4.25 s / 0.2 s
    EXPECT_EQ(tweens.LiveCount(), 1u);
}

TEST_F(TweenTimingTest, LongFrameRunsEveryLoopBoundaryItCrosses) {
    int steps = 0;
    bool done = false;
    // The delayed call is the completion of the whole tween: it runs once after the third loop,
    // while the step callback runs for each.
    Tween::DelayedCall(0.1f, [&] { done = true; }).SetLoops(3).OnStepComplete([&] { ++steps; });
    // This one frame crosses the boundaries at 0.1 and 0.2 s. The next reaches 0.5 s, but only the
    // boundary at 0.3 s is left to count.
    Frame(0.25f);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(done);
    Frame(0.25f);
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(done);
}

TEST_F(TweenTimingTest, ZeroDurationCompletesInTheNextUpdate) {
    bool done = false;
    Tween::Scale(tr(), 3, 0).OnComplete([&] { done = true; });
    // Creation itself finishes nothing, even without a duration, so callbacks can still be
    // attached to the returned handle.
    EXPECT_FALSE(done);
    Frame();
    EXPECT_TRUE(done);
    EXPECT_EQ(tr().LocalScale(), (Vector3{3, 3, 3}));
}

// A probe that makes a tween from inside its update, as gameplay code does.
class Starter : public Component {
    ENGINE_TYPE(Starter)
public:
    std::function<void()> action;
    void OnUpdate() override {
        if (action) action();
        // Cleared after the call, so the action runs in one frame only and is not destroyed while
        // it is still running.
        action = nullptr;
    }
};

TEST_F(TweenTimingTest, TweenMadeDuringTheFrameTakesThatFrameTweenMadeInACallbackWaits) {
    float a = 0, b = 0;
    auto& starter = object.AddComponent<Starter>();
    starter.action = [&] {
        Tween::FromTo<float>(
            nullptr, [&](float x) { a = x; }, 0, 1, 0.1f)
            .SetEase(Ease::Linear)
            .OnComplete([&] {
                Tween::FromTo<float>(
                    nullptr, [&](float x) { b = x; }, 0, 1, 0.1f)
                    .SetEase(Ease::Linear);
            });
    };
    Frame(0.05f);
    // The tween was made in the component update of this very frame and has already used its 0.05
    // s.
    EXPECT_NEAR(a, 0.5f, 1e-5);
    Frame(0.05f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);  // made in the completion: first moves next frame
    Frame(0.05f);
    EXPECT_NEAR(b, 0.5f, 1e-5);
}

}  // namespace
