#pragma once
// Content documents read and parsed ahead on worker threads, for a caller that knows which
// files it is about to load one after another (the start-up check loads a few hundred
// templates and configurations). While one is alive, ReadJsonFile takes a file's document
// from it when a worker has read it, and otherwise reads the file itself: it never waits for
// a worker, which on a busy machine may have lost its core in the middle of a file (that
// worker's document is then dropped). A file a worker could not read is read again by the
// caller, so every error is reported as it always was. The workers touch only the files. The
// browser build has no threads: nothing is read ahead there.

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/ContentJson.h"

namespace engine {

class ContentPrefetch {
public:
    // Starts reading `files` in that order. One at a time: a second one reads nothing ahead.
    explicit ContentPrefetch(std::vector<std::filesystem::path> files);
    ~ContentPrefetch();  // waits for the workers; later reads go to the files
    ContentPrefetch(const ContentPrefetch&) = delete;
    ContentPrefetch& operator=(const ContentPrefetch&) = delete;

    // The document of `file` when it was read ahead (it is then given up); false when the
    // caller is to read the file itself.
    static bool Take(const std::filesystem::path& file, Json& out);

private:
    enum State : int { kWaiting, kReading, kRead, kRefused, kTaken };
    struct Document {
        std::filesystem::path file;
        std::atomic<int> state = kWaiting;
        Json json;
    };
    void Work();

    std::vector<std::unique_ptr<Document>> documents_;
    std::unordered_map<std::string, Document*> byPath_;
    std::atomic<size_t> next_ = 0;
    std::vector<std::thread> workers_;
    bool active_ = false;
};

}  // namespace engine
