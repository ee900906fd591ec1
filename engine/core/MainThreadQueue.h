#pragma once
// Work handed to the main thread by other threads (background workers, the outside services'
// callbacks). Anyone may post; the engine runs what was posted at the start of its next
// frame, in the order it was posted, so a continuation can touch scene objects safely.
// Holders on other threads keep a weak pointer: once the engine is gone, posts are dropped.

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    // Any thread.
    void Post(std::function<void()> action);
    // Main thread: runs every action posted before the call; actions they post themselves
    // wait for the next call, so a continuation that re-posts cannot stall a frame.
    void RunPending();
    // Drops what is waiting (the engine shutting down).
    void Clear();
    size_t Pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_;  // reused between frames
};

}  // namespace engine
