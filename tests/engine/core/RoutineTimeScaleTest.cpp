/*
 * Checks that scaled and real-time waits in routines follow their own clocks, and that routines
 * end with their owner. Each test starts Waiter coroutines on a Host component, steps frames of
 * 0.1 s and reads from the log which waits have ended.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

class Host : public Component {
    ENGINE_TYPE(Host)
};

// Logs the tag once the wait chosen by kind is over: 0 for scaled time, 1 for real time, anything
// else for the next frame. The tag is taken by value because the coroutine outlives the call; the
// log is a pointer and must outlive the routine.
Routine Waiter(std::vector<std::string>* log, std::string tag, int kind, float seconds) {
    if (kind == 0)
        co_await WaitForSeconds{seconds};
    else if (kind == 1)
        co_await WaitForSecondsRealtime{seconds};
    else
        co_await NextFrame{};
    log->push_back(tag);
}

class RoutineTimeScaleTest : public testing_support::EngineTest {};

TEST_F(RoutineTimeScaleTest, UnderTimeScaleZeroRealTimeWaitsGoOnAndScaledOnesStop) {
    auto& host = SceneObject::Create("host").AddComponent<Host>();
    std::vector<std::string> log;
    Time::SetTimeScale(0);
    host.StartRoutine(Waiter(&log, "scaled", 0, 0.5f));
    host.StartRoutine(Waiter(&log, "real", 1, 0.5f));
    host.StartRoutine(Waiter(&log, "frame", 2, 0));
    Frame(0.1f);
    EXPECT_EQ(log, std::vector<std::string>{"frame"});
    Frames(4, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"frame", "real"}));  // 0.5 s of real time
    Frames(50, 0.1f);
    EXPECT_EQ(log.size(), 2u);  // scaled time stands still
    EXPECT_EQ(Time::DeltaTime(), 0);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);

    Time::SetTimeScale(1);
    // The 5.4 s spent at scale 0 count for nothing: four frames give 0.4 s of the 0.5 s wait, and
    // the fifth completes it.
    Frames(4, 0.1f);
    EXPECT_EQ(log.size(), 2u);
    Frame(0.1f);
    EXPECT_EQ(log.back(), "scaled");
}

TEST_F(RoutineTimeScaleTest, ScaledWaitsStretchWithTheScale) {
    auto& host = SceneObject::Create("host").AddComponent<Host>();
    std::vector<std::string> log;
    Time::SetTimeScale(0.5f);
    host.StartRoutine(Waiter(&log, "scaled", 0, 0.5f));
    host.StartRoutine(Waiter(&log, "real", 1, 0.5f));
    // Five frames are 0.5 s of real time but only 0.25 s of scaled time, so the scaled wait needs
    // five more.
    Frames(5, 0.1f);
    EXPECT_EQ(log, std::vector<std::string>{"real"});
    Frames(5, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(RoutineTimeScaleTest, RoutinesStopWhenTheirOwnerIsDestroyed) {
    auto& obj = SceneObject::Create("host");
    auto& host = obj.AddComponent<Host>();
    std::vector<std::string> log;
    host.StartRoutine(Waiter(&log, "real", 1, 0.2f));
    obj.Destroy();
    // One second is well past the 0.2 s wait, so an empty log means that the routine was dropped
    // and not merely still waiting.
    Frames(10, 0.1f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

}  // namespace
