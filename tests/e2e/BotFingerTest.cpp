#include <gtest/gtest.h>

#include "app/autoplay/BotFinger.h"

using engine::Vector3;
using ropemaze_app::BotFinger;
using ropemaze_app::FingerPace;

namespace {

// A hand that heads for the finger at a constant speed and stops within 0.1 of it, like the
// game's hand in an open field.
Vector3 Follow(Vector3 hand, Vector3 finger, float speed, float dt) {
    Vector3 d = finger - hand;
    if (d.SqrMagnitude() <= 0.01f) return hand;
    const float step = std::min(speed * dt, d.Magnitude());
    return hand + d.Normalized() * step;
}

const std::vector<Vector3> kCorner = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0},
                                      {2, 1, 0}, {2, 2, 0}, {1, 2, 0}};

TEST(BotFingerTest, LeadsAFastHandAlongTheRouteAtItsOwnPace) {
    const float dt = 0.02f;
    BotFinger finger(kCorner, FingerPace{});
    Vector3 hand = kCorner.front();
    int frames = 0;
    float mostAhead = 0;
    while (!(finger.Arrived() && finger.AtEnd()) && frames < 1000) {
        const Vector3 f = finger.Step(hand, dt);
        mostAhead = std::max(mostAhead, (f - hand).Magnitude());
        hand = Follow(hand, f, 8.0f, dt);
        ++frames;
    }
    ASSERT_TRUE(finger.Arrived());
    EXPECT_TRUE(finger.AtEnd());
    EXPECT_FALSE(finger.Stalled());
    // Five cells at 3 cells a second, plus the hand's last approach.
    EXPECT_NEAR(frames * dt, 5.0f / 3.0f, 0.3f);
    EXPECT_LT(mostAhead, 0.5f);
}

TEST(BotFingerTest, WaitsForASlowHandNoMoreThanItsLeadAhead) {
    const float dt = 0.02f;
    BotFinger finger(kCorner, FingerPace{});
    Vector3 hand = kCorner.front();
    float mostAhead = 0;
    for (int i = 0; i < 400 && !finger.Arrived(); ++i) {
        const Vector3 f = finger.Step(hand, dt);
        // The finger is never more than one lead past the last point the hand reached.
        const Vector3 lastReached = finger.Route()[static_cast<size_t>(finger.Reached())];
        EXPECT_LE((f - lastReached).Magnitude(), 1.0f + 1e-4f);
        mostAhead = std::max(mostAhead, (f - hand).Magnitude());
        hand = Follow(hand, f, 1.0f, dt);
    }
    EXPECT_TRUE(finger.Arrived());
    EXPECT_GT(mostAhead, 0.7f);  // the slow hand really did fall behind
}

TEST(BotFingerTest, AStuckHandIsReportedAfterTheStallTime) {
    const float dt = 0.02f;
    FingerPace pace;
    pace.stallSeconds = 1.0f;
    BotFinger finger(kCorner, pace);
    const Vector3 stuck{0.2f, 0.5f, 0};  // near the start, never near the next point
    Vector3 f;
    int frames = 0;
    while (!finger.Stalled() && frames < 500) {
        f = finger.Step(stuck, dt);
        ++frames;
    }
    EXPECT_TRUE(finger.Stalled());
    EXPECT_NEAR(frames * dt, 1.0f, 0.05f);
    EXPECT_EQ(finger.Reached(), 0);
    EXPECT_FLOAT_EQ(f.x, 1.0f);  // held one lead from the start
    EXPECT_FALSE(finger.AtEnd());
}

}  // namespace
