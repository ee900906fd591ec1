/*
 * Checks that waits looked up by key are shared and keep their addresses, and that routines
 * awaiting them follow the right clock. Each of three routines awaits one wait and then sets a
 * flag through a pointer; the frame test runs them at time scale 0, then at 1, and reads the
 * flags.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "src/foundation/WaitForSecondCache.h"
#include "tests/support/TestEngine.h"

namespace {

using ropemaze::WaitForSecondCache;

TEST(WaitForSecondCacheTest, SameKeyGivesTheSameObjectApartFromTheFields) {
    const auto& a = WaitForSecondCache::GetWFSCache(0.5f);
    const auto& b = WaitForSecondCache::GetWFSCache(0.5f);
    EXPECT_EQ(&a, &b);
    EXPECT_NE(&a, &WaitForSecondCache::WAIT_TIME_HAFT);
    EXPECT_FLOAT_EQ(a.seconds, 0.5f);

    const auto& c = WaitForSecondCache::GetWFSCache(0.75f);
    EXPECT_NE(&c, &a);
    EXPECT_FLOAT_EQ(c.seconds, 0.75f);
    // Earlier entries stay where they were after the map grows.
    for (int i = 1; i <= 200; ++i) WaitForSecondCache::GetWFSCache(static_cast<float>(i) * 0.01f);
    // The loop asked for 200 keys from 0.01 to 2.00, yet the reference taken before it still names
    // the entry for 0.5.
    EXPECT_EQ(&WaitForSecondCache::GetWFSCache(0.5f), &a);
}

class Waiter : public engine::Component {
    ENGINE_TYPE(Waiter)
};

// The flag is reached by pointer after the wait, so it must outlive the routine's last resumption.
engine::Routine WaitScaled(bool* done) {
    co_await WaitForSecondCache::WAIT_TIME_HAFT;
    *done = true;
}

engine::Routine WaitReal(bool* done) {
    co_await WaitForSecondCache::WAIT_REAL_ONE;
    *done = true;
}

engine::Routine WaitCached(bool* done) {
    co_await WaitForSecondCache::GetWFSCache(0.25f);
    *done = true;
}

using WaitForSecondCacheFrameTest = testing_support::EngineTest;

TEST_F(WaitForSecondCacheFrameTest, ScaledWaitsStopUnderTimeScaleZeroRealOnesGoOn) {
    auto& waiter = engine::SceneObject::Create("w").AddComponent<Waiter>();
    bool scaled = false, real = false, cached = false;
    waiter.StartRoutine(WaitScaled(&scaled));
    waiter.StartRoutine(WaitReal(&real));
    waiter.StartRoutine(WaitCached(&cached));
    engine::Time::SetTimeScale(0);
    Frames(90);  // 1.5 s of real time
    EXPECT_TRUE(real);
    EXPECT_FALSE(scaled);
    EXPECT_FALSE(cached);

    engine::Time::SetTimeScale(1);
    // At 1/60 s a frame, 20 frames add about 0.33 s of scaled time: past the 0.25 s wait, short of
    // the longer one. The next 20 bring it to about 0.67 s. Had the 90 frames at scale 0 counted,
    // both flags would have been set earlier.
    Frames(20);
    EXPECT_TRUE(cached);
    EXPECT_FALSE(scaled);
    Frames(20);
    EXPECT_TRUE(scaled);
}

}  // namespace
