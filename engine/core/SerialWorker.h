#pragma once
// One background thread that runs jobs in the order they were posted, for work that must
// not hold up a frame but must stay in order (appending lines to a file, reading a file).
// Posting takes a lock for a moment and never waits for a job; the thread starts with the
// first job and is woken only when it sleeps, so a burst of posts costs one wake-up.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class SerialWorker {
public:
    SerialWorker() = default;
    // Runs every job still queued, then stops the thread.
    ~SerialWorker();
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    // Any thread. A job that throws is dropped with its exception; jobs report their own
    // failures.
    void Post(std::function<void()> job);
    // Returns once every job posted before the call has run.
    void Flush();
    // Jobs posted and not yet finished.
    uint64_t Outstanding() const;

private:
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<std::function<void()>> queue_;
    uint64_t posted_ = 0;
    uint64_t finished_ = 0;
    bool sleeping_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
