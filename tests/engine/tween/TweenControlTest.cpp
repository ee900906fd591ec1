/*
 * Checks how a running tween is stopped, paused or lost, and what its handle says afterwards. Most
 * tests start a tween on the fixture's object, step some frames, act on the handle or the target,
 * and step on to show that nothing more happens. Completion and kill callbacks are counted
 * separately, because a tween can end without completing. Handles outlive their tweens here, so
 * they are also tried after the slot was reused and while another engine is current.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "tests/engine/tween/TweenTestSupport.h"

using namespace engine;

namespace {

class TweenControlTest : public tween_test::TweenFixture {};

TEST_F(TweenControlTest, KillWithoutCompletingLeavesTheValueAndSkipsTheCompletion) {
    std::vector<std::string> calls;
    Tween t = Tween::Scale(tr(), 3, 1).SetEase(Ease::Linear);
    t.OnComplete([&] { calls.push_back("complete"); }).OnKill([&] { calls.push_back("kill"); });
    Frame(0.5f / 2);
    t.Kill();
    // Read right after the kill, then compared after 2.5 s of further frames. The kill came at
    // 0.25 s of a linear 1 to 3, so the value is 1 + 2 * 0.25 = 1.5.
    const Vector3 left = tr().LocalScale();
    Frames(10, 0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"kill"}));
    EXPECT_EQ(tr().LocalScale(), left);
    EXPECT_NEAR(left.x, 1.5f, 1e-5);
    EXPECT_FALSE(t.IsActive());
    t.Kill(true);  // a stale handle does nothing
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(TweenControlTest, KillWithCompletingJumpsToTheEndAndRunsTheCompletionOnce) {
    int completions = 0;
    Tween t = Tween::Scale(tr(), 3, 1).OnComplete([&] { ++completions; });
    Frame(0.1f);
    t.Kill(true);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tr().LocalScale(), (Vector3{3, 3, 3}));
    // These frames run past the original one-second end, where a tween that was still alive would
    // complete a second time.
    Frames(10, 0.2f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenControlTest, KillTargetStopsEveryTweenOfThatObjectOnly) {
    auto& other = SceneObject::Create("other");
    int completions = 0;
    Tween::Scale(tr(), 2, 1).OnComplete([&] { ++completions; });
    Tween::Move(tr(), {1, 1, 0}, 1).OnComplete([&] { ++completions; });
    Tween keep = Tween::Scale(other.GetTransform(), 2, 1);
    // Both tweens of the object are counted and the one on the other object is left out. No frame
    // has run yet, so the scale checked below is still the untouched one.
    EXPECT_EQ(Tween::KillTarget(tr()), 2);
    EXPECT_TRUE(keep.IsActive());
    Frames(5, 0.25f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tr().LocalScale(), Vector3::One());

    Tween::Scale(tr(), 2, 1).OnComplete([&] { ++completions; });
    // The target can be named by the scene object as well as by its transform. With the flag set,
    // the tween jumps to its end value and completes within this call.
    EXPECT_EQ(Tween::KillTarget(object, true), 1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tr().LocalScale(), (Vector3{2, 2, 2}));
}

TEST_F(TweenControlTest, EndlessTweenKilledWithCompletionFinishesItsCurrentLoop) {
    float v = 0;
    int completions = 0;
    Tween t = Tween::FromTo<float>(
                  nullptr, [&](float x) { v = x; }, 0, 1, 1)
                  .SetLoops(-1, LoopType::Yoyo)
                  .OnComplete([&] { ++completions; });
    Frames(6, 0.25f);  // 1.5 s: halfway back in the second loop
    // An endless tween has no last loop to jump to, so the current one is finished. The second
    // yoyo loop runs from 1 back to 0, hence the final value of 0.
    t.Kill(true);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(v, 0);
}

// A component with a property, like a widget's alpha, tweened through getter and setter.
class Fader : public Component {
    ENGINE_TYPE(Fader)
public:
    float alpha = 1;
};

TEST_F(TweenControlTest, DestroyedTargetEndsTheTweenSafelyWithoutCompletion) {
    auto& doomed = SceneObject::Create("doomed");
    auto& fader = SceneObject::Create("fader").AddComponent<Fader>();
    int completed = 0, killed = 0;
    Tween move = Tween::Move(doomed.GetTransform(), {5, 0, 0}, 0.5f)
                     .OnComplete([&] { ++completed; })
                     .OnKill([&] { ++killed; });
    Fader* f = &fader;
    // The getter and setter keep a plain pointer to the component. Passing the component as target
    // ties the tween to its life, so that it ends when the component goes and the pointer is not
    // used afterwards.
    Tween fade = Tween::To<float>(
                     &fader, [f] { return f->alpha; }, [f](float a) { f->alpha = a; }, 0, 0.5f)
                     .OnComplete([&] { ++completed; })
                     .OnKill([&] { ++killed; });
    Frame(0.1f);
    doomed.Destroy();
    // This removes one component, while the line before removes a whole object. Both must end
    // their tweens, each with the kill callback and without the completion.
    SceneObject::Destroy(fader);
    Frame(0.1f);  // both go at the end of this frame
    Frames(10, 0.1f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(tweens.LiveCount(), 0u);
}

TEST_F(TweenControlTest, PauseHoldsTheTweenAndPlayResumesIt) {
    Tween t = Tween::Scale(tr(), 2, 0.4f).SetEase(Ease::Linear);
    Frame(0.1f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Frames(10, 0.1f);
    // The value is that of 0.1 s out of 0.4 s, 1 + 0.25, although another second has passed. After
    // resuming, the remaining 0.3 s takes exactly three frames.
    EXPECT_NEAR(tr().LocalScale().x, 1.25f, 1e-5);
    t.Play();
    Frames(3, 0.1f);
    EXPECT_EQ(tr().LocalScale().x, 2);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenControlTest, CallbackThatKillsItsOwnTweenStopsItCleanly) {
    int updates = 0;
    bool completed = false;
    // Declared before it is assigned so that the callback can capture it by reference. The
    // callback first runs in a later frame, when the handle is already filled in.
    Tween t;
    t = Tween::Scale(tr(), 2, 1)
            .OnUpdate([&] {
                if (++updates == 2) t.Kill();
            })
            .OnComplete([&] { completed = true; });
    Frames(10, 0.2f);
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(completed);
}

TEST_F(TweenControlTest, SlotsOfDeadTweensAreReusedAndOldHandlesStayDead) {
    Tween first = Tween::Scale(tr(), 2, 0.1f);
    Frame(0.1f);
    EXPECT_FALSE(first.IsActive());
    Tween second = Tween::Scale(tr(), 3, 0.1f);
    // The second tween takes over the index of the first, so an index alone does not tell them
    // apart. Killing through the old handle must not touch the new owner of the slot.
    EXPECT_EQ(second.Id().index, first.Id().index);
    EXPECT_FALSE(first.IsActive());
    first.Kill();
    EXPECT_TRUE(second.IsActive());
}

TEST_F(TweenControlTest, HandleFromAnotherEngineNamesNothingInThisOne) {
    Tween mine = Tween::DelayedCall(1, [] {});
    {
        // While this second engine lives, new tweens go to it and handles are looked up in it.
        // Both tweens have the same index, yet the first handle must neither report nor kill the
        // second tween. When the block ends, the first engine answers again and its tween is
        // unharmed.
        Engine other(engine.Options());
        other.AddSystem<TweenSystem>();
        Tween theirs = Tween::DelayedCall(1, [] {});
        EXPECT_EQ(theirs.Id().index, mine.Id().index);
        EXPECT_FALSE(mine.IsActive());
        mine.Kill();
        EXPECT_TRUE(theirs.IsActive());
    }
    EXPECT_TRUE(mine.IsActive());
}

}  // namespace
