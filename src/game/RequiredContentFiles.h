#pragma once
// Checks of many content files at once, for the start-up check: each check reads one file
// and says what is wrong with it, touching nothing shared (never the resource catalogue or
// the log), so the checks run on worker threads while the start goes on with the rest. The
// browser build has no threads: there they run one after another when asked for.

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace ropemaze {

class RequiredContentFiles {
public:
    // What is wrong with file `index`; empty when it reads. Called on any thread.
    using Check = std::function<std::string(size_t index)>;

    RequiredContentFiles(size_t count, Check check);
    ~RequiredContentFiles();
    RequiredContentFiles(const RequiredContentFiles&) = delete;
    RequiredContentFiles& operator=(const RequiredContentFiles&) = delete;

    // Waits for the checks; one result per file, in order. Call once.
    std::vector<std::string> Results();

private:
    void Work();

    const Check check_;
    std::vector<std::string> results_;
    std::atomic<size_t> next_ = 0;
    std::vector<std::thread> workers_;
};

}  // namespace ropemaze
