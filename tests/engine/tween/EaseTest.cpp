/*
 * Samples the easing functions and keyframe curves at chosen times and compares them with known
 * values or bounds. The eases are checked at both ends, halfway and outside their range, and the
 * curves also for symmetry, key order and the empty case.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"
#include "engine/tween/KeyframeCurve.h"

using namespace engine;

namespace {

struct EaseCase {
    Ease ease;
    float half;  // expected value at t = 0.5
};

TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndHasItsShape) {
    // An Out ease is its In ease turned round, so the two halves add up to 1: 0.125 and 0.875 for
    // cubic, -0.0877 and 1.0877 for back. The InOut eases pass through 0.5 by symmetry.
    const EaseCase cases[] = {
        {Ease::Linear, 0.5f},     {Ease::InQuad, 0.25f},    {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},  {Ease::InCubic, 0.125f},  {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f}, {Ease::InSine, 0.29289f}, {Ease::OutSine, 0.70711f},
        {Ease::InOutSine, 0.5f},  {Ease::InBack, -0.0877f}, {Ease::OutBack, 1.0877f},
        {Ease::InOutBack, 0.5f},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // The ends are compared exactly, without a tolerance, so an eased value lands on its
        // target with no rounding left over.
        EXPECT_EQ(EvaluateEase(c.ease, 0), 0.0f);
        EXPECT_EQ(EvaluateEase(c.ease, 1), 1.0f);
        EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.half, 1e-4f);
        // Out of range progress is clamped to the ends.
        EXPECT_EQ(EvaluateEase(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(EvaluateEase(c.ease, 1.5f), 1.0f);
    }
}

TEST(EaseTest, BackEasesWindUpAndOvershoot) {
    // The extremes do not lie at t = 0.5, where InBack is about -0.0877, so 99 inner samples are
    // searched for them.
    float lowest = 1, highest = 0;
    for (int i = 1; i < 100; ++i) {
        lowest = std::min(lowest, EvaluateEase(Ease::InBack, i / 100.0f));
        highest = std::max(highest, EvaluateEase(Ease::OutBack, i / 100.0f));
    }
    EXPECT_NEAR(lowest, -0.1f, 0.01f);
    EXPECT_NEAR(highest, 1.1f, 0.01f);
}

TEST(KeyframeCurveTest, UnitWeightsWithMatchingSlopesGiveAStraightLine) {
    KeyframeCurve line({{0, 0, 2, 2}, {2, 4, 2, 2}});
    for (float t : {0.0f, 0.3f, 1.0f, 1.7f, 2.0f}) EXPECT_NEAR(line.Evaluate(t), 2 * t, 1e-4f);
}

TEST(KeyframeCurveTest, HopCurveRisesToOneAtMidTimeAndFallsBackSymmetrically) {
    // The last key mirrors the first: the slope changes sign and the weights swap places, so 0.17
    // faces the middle on both sides. The flat middle key keeps the peak at 1.
    KeyframeCurve hop({{0, 0, 6.2f, 6.2f, 0.333f, 0.17f},
                       {0.5f, 1, 0, 0, 0.5f, 0.5f},
                       {1, 0, -6.2f, -6.2f, 0.17f, 0.333f}});
    EXPECT_FLOAT_EQ(hop.Evaluate(0), 0);
    EXPECT_NEAR(hop.Evaluate(0.5f), 1, 1e-5f);
    EXPECT_FLOAT_EQ(hop.Evaluate(1), 0);
    for (float t : {0.05f, 0.1f, 0.25f, 0.4f}) {
        SCOPED_TRACE(t);
        EXPECT_NEAR(hop.Evaluate(t), hop.Evaluate(1 - t), 1e-4f);
        EXPECT_GT(hop.Evaluate(t), 0);
        EXPECT_LT(hop.Evaluate(t), 1.0001f);
    }
    // Steep start: the short out-weight keeps the first control point low and early, so the
    // curve climbs fast yet stays below a plain tangent line of slope 6.2.
    EXPECT_GT(hop.Evaluate(0.05f), 0.2f);
    // The tangent reaches 0.31 here, so the value must lie between 0.2 and 0.31.
    EXPECT_LT(hop.Evaluate(0.05f), 6.2f * 0.05f);
    EXPECT_LT(hop.Evaluate(0.1f), hop.Evaluate(0.25f));
}

TEST(KeyframeCurveTest, HoldsEndValuesOutsideItsKeysAndSortsThem) {
    // The later key is given first, so 3 before the start and 5 after the end show that the keys
    // were put in time order.
    KeyframeCurve c({{1, 5}, {0, 3}});
    EXPECT_FLOAT_EQ(c.Evaluate(-1), 3);
    EXPECT_FLOAT_EQ(c.Evaluate(2), 5);
    EXPECT_FLOAT_EQ(KeyframeCurve{}.Evaluate(0.5f), 0);
}

}  // namespace
