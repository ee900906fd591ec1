/*
 * Checks that PlayTask takes a future without waiting for it, stays silent on success, and logs a
 * stored exception as a single error in a later frame.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "engine/core/Log.h"
#include "src/foundation/TaskUtils.h"
#include "tests/support/TestEngine.h"

namespace {

using ropemaze::TaskUtils;

using TaskUtilsTest = testing_support::EngineTest;

TEST_F(TaskUtilsTest, ReturnsAtOnceAndReportsAFailureOnTheMainThread) {
    engine::LogCapture log;
    std::promise<void> promise;
    TaskUtils::PlayTask(promise.get_future());  // must not block: the task has not ended
    Frames(3);
    EXPECT_TRUE(log.Lines().empty());

    std::thread worker(
        [&] { promise.set_exception(std::make_exception_ptr(std::runtime_error("disk full"))); });
    // Joining first guarantees that the exception is stored before the one frame that has to
    // report it.
    worker.join();
    Frame();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_TRUE(log.Contains("disk full"));
}

TEST_F(TaskUtilsTest, ASuccessfulTaskEndsQuietly) {
    engine::LogCapture log;
    TaskUtils::PlayTask(std::async(std::launch::async, [] {}));
    Frames(5);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
