#include "src/player/SaveWorker.h"

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "src/player/GZipDeflater.h"

namespace ropemaze {

namespace fs = std::filesystem;

namespace {

// The writer sleeps as a batch thread, and a batch thread that is woken never preempts the
// running one: woken onto the main thread's processor while every other one is busy, a normal
// thread would take it over for the whole text and compression, over a millisecond, in the
// middle of the frame that asked for the save. Woken as a batch thread it waits for the main
// thread to sleep, the end of its time slice or another processor. While it writes it is a
// normal thread again, so the wake-ups after each flush to disk are not held back behind
// busy threads. Returns whether the thread is now a batch thread.
bool ScheduleAsBatch(bool batch) {
#ifdef __linux__
    sched_param param{};
    bool changed =
        pthread_setschedparam(pthread_self(), batch ? SCHED_BATCH : SCHED_OTHER, &param) == 0;
    return changed ? batch : !batch;
#else
    (void)batch;
    return false;
#endif
}

}  // namespace

SaveWorker& SaveWorker::Shared() {
    static SaveWorker worker;
    return worker;
}

SaveWorker::~SaveWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void SaveWorker::Enqueue(fs::path path, MakeText makeText) {
#ifdef __EMSCRIPTEN__
    // The browser build has no threads: the save is written at once, the same way.
    uint64_t ticket = 0;
    {
        std::lock_guard lock(mutex_);
        ticket = ++nextTicket_;
    }
    Write({std::move(path), std::move(makeText), ticket});
    std::lock_guard lock(mutex_);
    finishedTicket_ = ticket;
#else
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({std::move(path), std::move(makeText), ++nextTicket_});
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
#endif
}

void SaveWorker::Flush() {
    std::unique_lock lock(mutex_);
    uint64_t target = nextTicket_;
    done_.wait(lock, [&] { return finishedTicket_ >= target; });
}

uint64_t SaveWorker::WritesCompleted() const {
    std::lock_guard lock(mutex_);
    return writes_;
}

std::vector<std::string> SaveWorker::TakeErrors() {
    std::lock_guard lock(mutex_);
    return std::exchange(errors_, {});
}

void SaveWorker::Run() {
    std::unique_lock lock(mutex_);
    bool batch = false;
    for (;;) {
        if (queue_.empty() && !stopping_ && !batch) batch = ScheduleAsBatch(true);
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and everything is written
        Job job = std::move(queue_.front());
        queue_.pop_front();
        // A newer save of the same file still waiting makes this one pointless.
        bool superseded = false;
        for (const Job& later : queue_) superseded |= later.path == job.path;
        if (!superseded) {
            lock.unlock();
            if (batch) batch = ScheduleAsBatch(false);
            Write(job);
            lock.lock();
        }
        finishedTicket_ = job.ticket;
        done_.notify_all();
    }
}

void SaveWorker::Write(const Job& job) {
    std::string error;
    bool ok = false;
    try {
        if (!deflater_) deflater_ = std::make_unique<GZipDeflater>();
        text_ = job.makeText(std::move(text_));
        ok = WriteFileAtomically(job.path, deflater_->Compress(text_), error);
    } catch (const std::exception& e) {
        error = e.what();
    }
    std::lock_guard lock(mutex_);
    if (ok)
        ++writes_;
    else
        errors_.push_back("saving " + job.path.string() + " failed: " + error);
}

bool SaveWorker::WriteFileAtomically(const fs::path& path, std::span<const uint8_t> bytes,
                                     std::string& error) {
    fs::path temp = path;
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + temp.string() + ": " + std::strerror(errno);
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = "cannot write " + temp.string() + ": " + std::strerror(errno);
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    // The data must be on disk before the rename makes it the save file; otherwise a power
    // cut could leave the new name pointing at an empty file.
    int synced = ::fsync(fd);
    int syncErrno = errno;
    int closed = ::close(fd);
    if (synced != 0 || closed != 0) {
        error =
            "cannot flush " + temp.string() + ": " + std::strerror(synced != 0 ? syncErrno : errno);
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = "cannot replace " + path.string() + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    int dir = ::open(path.parent_path().empty() ? "." : path.parent_path().c_str(),
                     O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace ropemaze
