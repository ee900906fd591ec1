// A frame of a settled scene must not allocate: a game frame runs thousands of hooks 60 times
// a second, and allocation there shows up as stutter. Every operator new in this test binary
// is counted.

#include <gtest/gtest.h>

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestEngine.h"

namespace {

class Busy : public engine::Component {
    ENGINE_TYPE(Busy)
public:
    void OnUpdate() override { ++updates; }
    void OnPhysicsStep() override { ++steps; }
    void OnAfterFrame() override { ++afterFrames; }
    int updates = 0, steps = 0, afterFrames = 0;
};

class Quiet : public engine::Component {
    ENGINE_TYPE(Quiet)
};

engine::Routine EveryFrame(int* ticks) {
    for (;;) {
        co_await engine::NextFrame{};
        ++*ticks;
    }
}

engine::Routine Blink(int* blinks) {
    static constexpr engine::WaitForSeconds kHalf{0.5f};
    for (;;) {
        co_await kHalf;
        ++*blinks;
    }
}

using FrameAllocationTest = testing_support::EngineTest;

TEST_F(FrameAllocationTest, SettledFramesAllocateNothing) {
    const long long beforeBuild = testing_support::AllocationCount();
    Busy* probe = nullptr;
    int ticks = 0, blinks = 0;
    for (int r = 0; r < 20; ++r) {
        auto& root = engine::SceneObject::Create("group");
        for (int c = 0; c < 50; ++c) {
            auto& o = engine::SceneObject::Create("item", &root);
            probe = &o.AddComponent<Busy>();
            o.AddComponent<Quiet>();
            if (r == 0 && c == 0) {
                probe->StartRoutine(EveryFrame(&ticks));
                probe->StartRoutine(Blink(&blinks));
            }
        }
    }
    // Building the scene allocates, which shows the counter is live.
    ASSERT_GT(testing_support::AllocationCount() - beforeBuild, 1000);
    Frames(5);

    const long long before = testing_support::AllocationCount();
    Frames(120);  // two seconds: physics steps, routine resumes and waits included
    EXPECT_EQ(testing_support::AllocationCount() - before, 0);
    EXPECT_EQ(probe->updates, 125);
    EXPECT_GT(probe->steps, 100);
    EXPECT_EQ(ticks, 125);
    EXPECT_GE(blinks, 4);
}

}  // namespace
