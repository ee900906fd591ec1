/*
 * Steps path and counter tweens through frames of fixed length and compares what their callbacks
 * recorded with what the elapsed time predicts. The callbacks write to local variables by
 * reference, so those must live as long as the tween can still run. The plain number formatting
 * that counters show is checked separately, without frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/CounterText.h"
#include "engine/tween/Tween.h"
#include "tests/engine/tween/TweenTestSupport.h"

using namespace engine;

namespace {

class PathTest : public tween_test::TweenFixture {};

TEST_F(PathTest, MovesAtConstantSpeedAndReportsEveryPointOnceInOrder) {
    tr().SetPosition({0, 0, 0});
    std::vector<int> reached;
    bool done = false;
    // Segments of length 1, 3 and 2: six units in 3 s, two units per second.
    Tween::Path(tr(), {{1, 0, 0}, {1, 3, 0}, {3, 3, 0}}, 3)
        .SetEase(Ease::Linear)
        .OnPointReached([&](int i) { reached.push_back(i); })
        .OnComplete([&] {
            // Checked inside the callback, because after the frame the order of the two calls
            // could no longer be seen.
            EXPECT_EQ(reached.size(), 3u);  // the last point comes before the completion
            done = true;
        });
    Frame(0.25f);
    EXPECT_NEAR(tr().Position().x, 0.5f, 1e-5);
    EXPECT_TRUE(reached.empty());
    // Half a second at two units per second is exactly 1 unit, so arriving on a point already
    // counts as reaching it.
    Frame(0.25f);
    EXPECT_EQ(reached, (std::vector<int>{0}));
    Frame(0.25f);  // 1.5 units in: half a unit up the second segment
    EXPECT_NEAR(tr().Position().x, 1, 1e-5);
    EXPECT_NEAR(tr().Position().y, 0.5f, 1e-5);
    // Five more frames make 2 s, or 4 units, which is the end of the second segment (1 + 3). The
    // last four frames cover the remaining 2 units.
    Frames(5, 0.25f);
    EXPECT_EQ(reached, (std::vector<int>{0, 1}));
    Frames(4, 0.25f);
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(done);
    EXPECT_EQ(tr().Position(), (Vector3{3, 3, 0}));
}

TEST_F(PathTest, ALongFrameReportsEveryPointItPassesAndZeroDurationReportsAllAtOnce) {
    tr().SetPosition({0, 0, 0});
    std::vector<int> reached;
    Tween::Path(tr(), {{0.1f, 0, 0}, {0.2f, 0, 0}, {0.3f, 0, 0}, {1, 0, 0}}, 1)
        .SetEase(Ease::Linear)
        .OnPointReached([&](int i) { reached.push_back(i); });
    // At one unit per second this single frame goes 0.3 units and lands on the third point, while
    // the fourth, at 1, is still ahead.
    Frame(0.3f);
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2}));

    // A rope of length zero: the hand already stands on every point.
    tr().SetPosition({2, 2, 0});
    // Length and duration are both zero here, so no speed can be worked out from them, yet one
    // frame must report both points in order and complete.
    std::vector<int> atOnce;
    bool done = false;
    Tween::Path(tr(), {{2, 2, 0}, {2, 2, 0}}, 0)
        .OnPointReached([&](int i) { atOnce.push_back(i); })
        .OnComplete([&] { done = true; });
    Frame();
    EXPECT_EQ(atOnce, (std::vector<int>{0, 1}));
    EXPECT_TRUE(done);
}

TEST_F(PathTest, PausedPathStaysWhereItIsAndKillingItReportsNoMorePoints) {
    tr().SetPosition({0, 0, 0});
    std::vector<int> reached;
    Tween path = Tween::Path(tr(), {{1, 0, 0}, {2, 0, 0}}, 2)
                     .SetEase(Ease::Linear)
                     .OnPointReached([&](int i) { reached.push_back(i); });
    Frame(0.25f);
    path.Pause();
    // These 2 s equal the whole duration, so a path that ignored the pause would have reached both
    // points. The same holds for the frames after Kill.
    Frames(8, 0.25f);
    EXPECT_NEAR(tr().Position().x, 0.25f, 1e-5);
    path.Kill();
    Frames(8, 0.25f);
    EXPECT_TRUE(reached.empty());
}

TEST(CounterTextTest, WritesWholeNumbersWithOrWithoutThousandsSeparators) {
    struct Case {
        long long value;
        const char* with;
        const char* without;
    };
    // The cases sit on both sides of the first separator and end with the smallest long long,
    // whose magnitude does not fit the type, so simply negating it would overflow. It is written
    // as a subtraction because its digits alone are too large for a long long literal.
    const Case cases[] = {
        {0, "0", "0"},
        {999, "999", "999"},
        {1000, "1,000", "1000"},
        {1234567, "1,234,567", "1234567"},
        {-12345, "-12,345", "-12345"},
        {-9223372036854775807LL - 1, "-9,223,372,036,854,775,808", "-9223372036854775808"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CounterText(c.value, true), c.with);
        EXPECT_EQ(CounterText(c.value, false), c.without);
    }
}

class CounterTest : public tween_test::TweenFixture {};

TEST_F(CounterTest, CountsLinearlyAndWritesOnlyWhenTheNumberChanges) {
    std::vector<std::string> texts;
    bool done = false;
    Tween::Counter(
        nullptr, [&](const std::string& s) { texts.push_back(s); }, 998, 1002, 1)
        .OnComplete([&] { done = true; });
    // Four numbers in four quarter-second frames make one step per frame, which holds only if the
    // count is linear, as no ease is set.
    Frames(4, 0.25f);
    // The first update is a quarter in, so the start number itself is never shown.
    EXPECT_EQ(texts, (std::vector<std::string>{"999", "1,000", "1,001", "1,002"}));
    EXPECT_TRUE(done);

    texts.clear();
    Tween::Counter(
        nullptr, [&](const std::string& s) { texts.push_back(s); }, 5000, 5000, 1, false);
    // Start and end are equal, so the number is written once and the later frames add nothing.
    Frames(4, 0.25f);
    EXPECT_EQ(texts, (std::vector<std::string>{"5000"}));
}

}  // namespace
