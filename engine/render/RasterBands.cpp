/*
 * Splits a frame's drawing between the calling thread and workers asleep on a condition variable.
 * Run publishes the job under the mutex, raises generation_ so each worker can tell it is new,
 * draws band 0 itself, then waits until running_ has counted down to 0.
 */
#include "engine/render/RasterBands.h"

#include <algorithm>

namespace engine {

RasterBands::RasterBands(int bands) {
    for (int band = 1; band < std::max(bands, 1); ++band)
        threads_.emplace_back([this, band] { Work(band); });
}

RasterBands::~RasterBands() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

int RasterBands::ForThisMachine() {
    // hardware_concurrency may return 0 when the count is unknown; the clamp makes that 1.
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
}

void RasterBands::Run(const std::function<void(int)>& draw) {
    if (threads_.empty()) {
        draw(0);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Only a pointer is kept: the callable outlives its use because Run waits below for every
        // worker.
        job_ = &draw;
        running_ = static_cast<int>(threads_.size());
        ++generation_;
    }
    wake_.notify_all();
    draw(0);
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return running_ == 0; });
    job_ = nullptr;
}

void RasterBands::Work(int band) {
    uint64_t seen = 0;
    for (;;) {
        const std::function<void(int)>* job = nullptr;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // Testing the generation lets a worker that arrives after notify_all still take the
            // job, and keeps it from drawing the same one twice.
            wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
            if (stop_) return;
            seen = generation_;
            job = job_;
        }
        (*job)(band);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            --running_;
        }
        done_.notify_one();
    }
}

}  // namespace engine
