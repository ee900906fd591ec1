/*
 * Drives sequences frame by frame and compares what ran, in which order and at which time, against
 * an exact log. Each helper tween writes its start and its end into the fixture's log, stamped
 * with the clock in hundredths of a second, and callbacks write there too. A test builds its
 * sequence first, then steps the clock, so the first possible stamp is the end of the first frame
 * rather than zero. Tests that care about values instead of order read the transform or a captured
 * float.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/Sequence.h"
#include "tests/engine/tween/TweenTestSupport.h"

using namespace engine;

namespace {

class SequenceTest : public tween_test::TweenFixture {
protected:
    // A linear 0 -> 1 value that logs when it starts and completes.
    Tween Step(const std::string& name, float duration, float* value = nullptr) {
        // No target is passed, so the tween depends on no scene object. The setter still runs when
        // no value pointer is given and then writes nothing.
        return Tween::FromTo<float>(
                   nullptr,
                   [value](float v) {
                       if (value) *value = v;
                   },
                   0, 1, duration)
            .SetEase(Ease::Linear)
            .OnStart([this, name] { Log(name + ":start"); })
            .OnComplete([this, name] { Log(name + ":end"); });
    }
    void Log(const std::string& what) {
        // Adding 0.5 before the cast rounds to the nearest hundredth. A clock summed to 0.0999
        // gives 9.99 and would be cut to 9 without it; with it the stamp is 10.
        log.push_back(what + "@" + std::to_string(static_cast<int>(Time::Now() * 100 + 0.5)));
    }
    std::vector<std::string> log;
};

// Within one frame the log follows the timeline: at 0.1 s b ends before e starts, and at 0.2 s a
// ends before e, in the order they were added. The callback at 0.6 s precedes the completion of
// the sequence itself.
TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbacksRunOnOneClock) {
    Sequence s = Sequence::Create()
                     .Append(Step("a", 0.2f))                // 0.0 - 0.2
                     .Join(Step("b", 0.1f))                  // 0.0 - 0.1, starts with a
                     .AppendInterval(0.1f)                   // 0.2 - 0.3
                     .Append(Step("c", 0.2f))                // 0.3 - 0.5
                     .Join(Step("d", 0.3f))                  // 0.3 - 0.6
                     .Insert(0.1f, Step("e", 0.1f))          // 0.1 - 0.2
                     .AppendCallback([this] { Log("cb"); })  // 0.6
                     .InsertCallback(0.4f, [this] { Log("at"); });
    s.OnComplete([this] { Log("seq"); });
    // The length is the latest end, not the end of the last appended item: c stops at 0.5 s, but
    // d, joined at 0.3 s, runs to 0.6 s. The appended callback goes there and adds no time.
    EXPECT_FLOAT_EQ(s.Duration(), 0.6f);
    Frames(12, 0.05f);
    EXPECT_EQ(log, (std::vector<std::string>{"a:start@5", "b:start@5", "b:end@10", "e:start@10",
                                             "a:end@20", "e:end@20", "c:start@30", "d:start@30",
                                             "at@40", "c:end@50", "d:end@60", "cb@60", "seq@60"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, ItemsStartInTheFrameThatReachesThemDespiteRounding) {
    // Start times summed from float durations sit a hair after the summed frame steps.
    Sequence::Create()
        .Append(Step("a", 0.1f))
        .Append(Step("b", 0.1f))
        .Append(Step("c", 0.1f))
        .AppendCallback([this] { Log("cb"); });
    // Five frames of 0.02 s make up each step, so every boundary falls on a frame. An end and the
    // next start must share a stamp; a start one frame late would read 12 instead of 10.
    Frames(15, 0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"a:start@2", "a:end@10", "b:start@10", "b:end@20",
                                             "c:start@20", "c:end@30", "cb@30"}));
}

TEST_F(SequenceTest, NestedTweensTakeTheirValueFromWhereThePreviousOneLeftIt) {
    tr().SetPosition({0, 0, 0});
    Sequence::Create()
        .Append(Tween::Move(tr(), {1, 0, 0}, 0.2f).SetEase(Ease::Linear))
        .Append(Tween::Move(tr(), {1, 2, 0}, 0.2f).SetEase(Ease::Linear));
    // At 0.3 s the second move is halfway. It starts from x = 1, where the first one ended, so x
    // stays 1 and y is 1. Had it read its start when it was created, x would be 0.5 here.
    Frames(3, 0.1f);
    EXPECT_NEAR(tr().Position().x, 1, 1e-5);
    EXPECT_NEAR(tr().Position().y, 1, 1e-5);
    Frame(0.1f);
    EXPECT_EQ(tr().Position(), (Vector3{1, 2, 0}));
}

TEST_F(SequenceTest, SequenceJoinedIntoAnotherStartsWithThePreviousItem) {
    Sequence inner = Sequence::Create().AppendInterval(0.1f).Append(Step("inner", 0.1f));
    // The inner sequence starts with a at 0 s, so its own 0.1 s interval puts its step at 0.1 to
    // 0.2 s. The next append waits for a, the longer of the two, and starts at 0.3 s.
    Sequence::Create().Append(Step("a", 0.3f)).Join(inner).Append(Step("after", 0.1f));
    Frames(8, 0.05f);
    EXPECT_EQ(log, (std::vector<std::string>{"a:start@5", "inner:start@10", "inner:end@20",
                                             "a:end@30", "after:start@30", "after:end@40"}));
}

TEST_F(SequenceTest, RestartLoopsReplayNestedTweensAndYoyoPlaysThemBack) {
    float v = 0;
    int callbacks = 0;
    Sequence::Create().AppendCallback([&] { ++callbacks; }).Append(Step("x", 0.2f, &v)).SetLoops(2);
    Frames(3, 0.1f);  // 0.3 s: 0.1 s into the second loop
    EXPECT_NEAR(v, 0.5f, 1e-5);
    // The callback sits at time zero of the sequence and runs once per loop, while the log below
    // holds a single start for x and one end for each loop.
    EXPECT_EQ(callbacks, 2);
    Frame(0.1f);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"x:start@10", "x:end@20", "x:end@40"}));

    float w = 0;
    Sequence::Create().Append(Step("y", 0.2f, &w)).SetLoops(2, LoopType::Yoyo);
    Frames(2, 0.1f);
    EXPECT_EQ(w, 1);
    Frame(0.1f);
    // Of the 0.3 s played, 0.1 s belongs to the way back, so the value has fallen from 1 to 0.5.
    // The next frame brings it to 0, the end of the second loop.
    EXPECT_NEAR(w, 0.5f, 1e-5);
    Frame(0.1f);
    EXPECT_EQ(w, 0);
}

TEST_F(SequenceTest, KillingASequenceKillsWhatItHoldsWithoutTheirCompletions) {
    Tween a = Step("a", 0.2f);
    Sequence s = Sequence::Create().Append(a).Append(Step("b", 0.2f));
    Frame(0.1f);
    s.Kill();
    // The handle kept from before the append still names the nested tween, so it shows that the
    // kill reached it. The second step never started and leaves no line in the log, yet it must be
    // released too for the live count to reach zero.
    EXPECT_FALSE(a.IsActive());
    Frames(10, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a:start@10"}));
    EXPECT_EQ(tweens.LiveCount(), 0u);
}

TEST_F(SequenceTest, CompletingASequenceRunsEverythingLeftInOrder) {
    Sequence s = Sequence::Create().Append(Step("a", 0.2f)).AppendCallback([this] { Log("cb"); });
    s.OnComplete([this] { Log("seq"); });
    Frame(0.1f);
    // The clock does not move during the kill, so all that was left is stamped 10: the end of a,
    // the callback behind it, then the completion of the sequence.
    s.Kill(true);
    EXPECT_EQ(log, (std::vector<std::string>{"a:start@10", "a:end@10", "cb@10", "seq@10"}));
}

TEST_F(SequenceTest, RefusesTweensThatStartedOrAreNestedAndAdditionsAfterItsStart) {
    Tween running = Step("running", 1);
    Frame(0.1f);
    Tween nested = Step("nested", 0.1f);
    Sequence::Create().Append(nested);
    Sequence s = Sequence::Create().Append(running).Append(nested).Append(Step("ok", 0.1f));
    // Only the last step counts. Had the running tween (1 s) and the nested one (0.1 s) been taken
    // as well, the length would be 1.2 s.
    EXPECT_FLOAT_EQ(s.Duration(), 0.1f);
    Frame(0.05f);
    s.Append(Step("late", 0.1f));
    EXPECT_FLOAT_EQ(s.Duration(), 0.1f);
    // A sequence cannot hold itself or one of its holders.
    Sequence outer = Sequence::Create();
    Sequence inner = Sequence::Create();
    outer.Append(inner);
    // The outer sequence already holds the inner one, so this would close a circle. Both refused
    // additions leave the inner length at zero.
    inner.Append(outer);
    inner.Append(inner);
    EXPECT_FLOAT_EQ(inner.Duration(), 0);
}

TEST_F(SequenceTest, NestedTweenWhoseTargetDiesIsSkippedAndTheSequenceGoesOn) {
    auto& doomed = SceneObject::Create("doomed");
    bool nestedDone = false;
    Sequence s = Sequence::Create()
                     .Append(Tween::Scale(doomed.GetTransform(), 2, 0.4f).OnComplete([&] {
                         nestedDone = true;
                     }))
                     .AppendCallback([this] { Log("cb"); });
    Frame(0.1f);
    doomed.Destroy();  // still there until the end of the next frame
    // The dead tween keeps its 0.4 s slot in the timeline: the callback still comes at 0.4 s, not
    // at the moment the target goes.
    Frames(4, 0.1f);
    EXPECT_FALSE(nestedDone);
    EXPECT_EQ(log, (std::vector<std::string>{"cb@40"}));
    EXPECT_FALSE(s.IsActive());
}

}  // namespace
