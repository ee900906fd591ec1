#pragma once
// A few worker threads that draw the bands of one frame at the same time. A frame without a
// GPU is mostly pixel work, and each band of rows can be drawn apart from the others with
// the same result, so the bands split it between cores: band 0 on the calling thread, the
// others on workers that sleep between frames. Nothing else runs on them.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class RasterBands {
public:
    // `bands` at least 1: one band is drawn on the calling thread alone.
    explicit RasterBands(int bands);
    ~RasterBands();
    RasterBands(const RasterBands&) = delete;
    RasterBands& operator=(const RasterBands&) = delete;

    int Count() const { return static_cast<int>(threads_.size()) + 1; }
    // Runs draw(band) for every band and returns once all are done.
    void Run(const std::function<void(int band)>& draw);

    // The bands worth having on this machine: one per core, at most four.
    static int ForThisMachine();

private:
    void Work(int band);

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void(int)>* job_ = nullptr;
    uint64_t generation_ = 0;
    int running_ = 0;
    bool stop_ = false;
};

}  // namespace engine
