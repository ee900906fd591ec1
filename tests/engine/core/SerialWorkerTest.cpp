// The background worker and the main-thread queue that hands its results back.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/SerialWorker.h"
#include "tests/support/TestEngine.h"

namespace {

TEST(SerialWorkerTest, RunsJobsInOrderAndFlushWaitsForThem) {
    std::vector<int> order;  // written by the worker only, read after Flush
    engine::SerialWorker worker;
    // `i` is captured by value because the job may run after the loop has moved on. `order` is
    // captured by reference, so it is declared before the worker and outlives it.
    for (int i = 0; i < 100; ++i) worker.Post([&order, i] { order.push_back(i); });
    // The vector has no lock of its own; without this wait the checks below would race with the
    // worker's push_back calls.
    worker.Flush();
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], i);
    EXPECT_EQ(worker.Outstanding(), 0u);
}

TEST(SerialWorkerTest, AThrowingJobDoesNotStopTheOnesAfterIt) {
    std::atomic<int> ran{0};
    engine::SerialWorker worker;
    worker.Post([] { throw std::runtime_error("job failed"); });
    // An exception that escapes a thread's function ends the process through std::terminate, so a
    // count of 1 means the worker caught it and went on.
    worker.Post([&] { ++ran; });
    worker.Flush();
    EXPECT_EQ(ran.load(), 1);
}

TEST(SerialWorkerTest, DestructionRunsWhatIsStillQueued) {
    std::atomic<int> ran{0};
    {
        engine::SerialWorker worker;
        // No Flush follows: the worker's destructor, at the closing brace, has to finish the
        // queued jobs.
        for (int i = 0; i < 10; ++i) worker.Post([&] { ++ran; });
    }
    EXPECT_EQ(ran.load(), 10);
}

class MainThreadQueueTest : public testing_support::EngineTest {};

TEST_F(MainThreadQueueTest, WorkPostedFromAnotherThreadRunsAtTheNextFrameOnTheMainThread) {
    const std::thread::id main = std::this_thread::get_id();
    std::thread::id ranOn;
    std::weak_ptr<engine::MainThreadQueue> queue = engine.MainThread();
    std::thread([&] { queue.lock()->Post([&] { ranOn = std::this_thread::get_id(); }); }).join();
    // The posting thread has been joined, yet this is still the id that stands for no thread: Post
    // only queued the action.
    EXPECT_EQ(ranOn, std::thread::id());
    Frame();
    EXPECT_EQ(ranOn, main);
}

TEST_F(MainThreadQueueTest, AnActionPostedWhileRunningWaitsForTheNextFrame) {
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        engine.MainThread()->Post(again);
    };
    engine.MainThread()->Post(again);
    Frame();
    EXPECT_EQ(runs, 1);
    Frame();
    EXPECT_EQ(runs, 2);
    // The second run queued a third, which refers to the locals `runs` and `again`; drop it before
    // they go out of scope.
    engine.MainThread()->Clear();
}

}  // namespace
