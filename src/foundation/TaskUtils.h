#pragma once
// Waiting for background work without blocking the caller.

#include <future>

namespace ropemaze {

class TaskUtils {
public:
    TaskUtils() = delete;

    // Returns at once; the task is awaited on the main thread by a routine of the
    // CoroutineRunner. When the task ends with an exception, it is raised again in that
    // routine, which the engine logs as an error; it never reaches the caller.
    static void PlayTask(std::future<void> actionTask);
};

}  // namespace ropemaze
