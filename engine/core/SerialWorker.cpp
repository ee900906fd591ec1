#include "engine/core/SerialWorker.h"

#include <utility>

namespace engine {

SerialWorker::~SerialWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void SerialWorker::Post(std::function<void()> job) {
#ifdef __EMSCRIPTEN__
    // The browser build has no threads: the job runs at once, on the caller's thread.
    {
        std::lock_guard lock(mutex_);
        ++posted_;
    }
    try {
        if (job) job();
    } catch (...) {
    }
    job = nullptr;
    std::lock_guard lock(mutex_);
    ++finished_;
    return;
#endif
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
        ++posted_;
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        // Waking a thread is a system call; a busy worker finds the job by itself.
        wake = std::exchange(sleeping_, false);
    }
    if (wake) wake_.notify_one();
}

void SerialWorker::Flush() {
    std::unique_lock lock(mutex_);
    const uint64_t target = posted_;
    done_.wait(lock, [&] { return finished_ >= target; });
}

uint64_t SerialWorker::Outstanding() const {
    std::lock_guard lock(mutex_);
    return posted_ - finished_;
}

void SerialWorker::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (queue_.empty()) {
            if (stopping_) return;
            sleeping_ = true;
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            sleeping_ = false;
            continue;
        }
        std::function<void()> job = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        try {
            if (job) job();
        } catch (...) {
        }
        job = nullptr;  // whatever the job held goes before it counts as finished
        lock.lock();
        ++finished_;
        done_.notify_all();
    }
}

}  // namespace engine
