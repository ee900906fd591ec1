#pragma once
// Appends every event as one line of JSON to a file (the desktop build's
// "analytics.jsonl" in the player's data folder). The frame only hands the event over; a
// background worker formats it and appends it with one write, so each event is in the file
// as soon as the worker has run, and a crash loses at most the events still queued. A file
// that cannot be written is reported once in the engine's log (on the main thread) and the
// events are dropped until a write succeeds again.

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/SerialWorker.h"
#include "sdk/analytics/EventSink.h"

namespace engine {
class MainThreadQueue;
}

namespace sdk::analytics {

class JsonLinesEventSink : public EventSink {
public:
    // The file name the desktop build uses in the data folder.
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit JsonLinesEventSink(std::filesystem::path file);
    ~JsonLinesEventSink() override;

    void Consume(Event&& event) override;
    void OnReset() override;
    void Flush() override { worker_.Flush(); }

    const std::filesystem::path& File() const { return file_; }
    // Lines appended so far (the worker's count; exact after Flush).
    uint64_t LinesWritten() const { return written_.load(); }

private:
    void Append(const std::string& line);  // worker thread
    void ReportFailure(const std::string& message);

    std::filesystem::path file_;
    std::weak_ptr<engine::MainThreadQueue> mainThread_;
    int fd_ = -1;           // worker thread only
    bool failing_ = false;  // worker thread only: a failure was reported, none since
    std::atomic<uint64_t> written_{0};
    engine::SerialWorker worker_;  // last: stops before the members its jobs use go
};

}  // namespace sdk::analytics
