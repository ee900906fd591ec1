#pragma once
// The one background thread that writes save files. Callers hand over, on the main thread,
// what makes the text (a copy of what is saved, so the caller may go on changing the
// original); the worker makes the text, compresses it and replaces the file through a temporary
// file that is flushed to disk and renamed over the old one, so the file on disk is always one
// complete save, old or new, even if the process dies mid-write. Saves for the same file
// are written in the order they were handed over; one superseded by a newer save still
// waiting is skipped.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace ropemaze {

class GZipDeflater;

class SaveWorker {
public:
    static SaveWorker& Shared();
    // Waits for every queued save, then stops the thread.
    ~SaveWorker();

    // Makes a save's text on the worker, written into the buffer it is given (the text of the
    // previous save, whose memory it may reuse). It must not touch what the main thread may be
    // changing.
    using MakeText = std::function<std::string(std::string buffer)>;
    // Queues a save of `path`: on the worker, `makeText` gives the text, which is
    // GZip-compressed and written.
    void Enqueue(std::filesystem::path path, MakeText makeText);
    // Returns once every save queued before the call is on disk (or has failed).
    void Flush();
    // Files written since start (failed writes not counted).
    uint64_t WritesCompleted() const;
    // Messages of failed writes since the last call; the caller logs them on its thread.
    std::vector<std::string> TakeErrors();

    // Replaces `path` with `bytes` via "<path>.tmp", fsync and rename. False with `error` set
    // when any step fails; the old file is then untouched.
    static bool WriteFileAtomically(const std::filesystem::path& path,
                                    std::span<const uint8_t> bytes, std::string& error);

private:
    struct Job {
        std::filesystem::path path;
        MakeText makeText;
        uint64_t ticket;
    };
    void Run();
    // Compresses and writes one save, and counts it (takes the lock itself).
    void Write(const Job& job);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<Job> queue_;
    std::vector<std::string> errors_;
    uint64_t nextTicket_ = 0;
    uint64_t finishedTicket_ = 0;  // every job up to this ticket is finished
    uint64_t writes_ = 0;
    bool stopping_ = false;
    std::thread thread_;
    // The worker's own: kept from save to save so writing allocates nothing new.
    std::string text_;
    std::unique_ptr<GZipDeflater> deflater_;
};

}  // namespace ropemaze
