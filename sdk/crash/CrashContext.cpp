/*
 * Keeps the log lines, custom keys and user id for a crash report and rebuilds the whole text
 * block after each change. Every mutator ends in Publish, because PublishedData and PublishedSize
 * read only the prepared buffers. Building the text allocates, so it is done here and not in the
 * signal handler.
 */
#include "sdk/crash/CrashContext.h"

#include <algorithm>
#include <cstring>

namespace sdk::crash {

void CrashContext::AddLine(std::string_view line) {
    if (lines_.size() >= kKeptLines) lines_.pop_front();
    lines_.emplace_back(line.substr(0, kMaxLine));
    Publish();
}

void CrashContext::SetCustomKey(std::string key, std::string value) {
    // A known key is replaced in place, so it appears once and keeps its position.
    for (auto& [k, v] : keys_)
        if (k == key) {
            v = std::move(value);
            Publish();
            return;
        }
    keys_.emplace_back(std::move(key), std::move(value));
    Publish();
}

void CrashContext::SetUserId(std::string id) {
    userId_ = std::move(id);
    Publish();
}

void CrashContext::Clear() {
    lines_.clear();
    keys_.clear();
    userId_.clear();
    Publish();
}

std::string CrashContext::Text() const {
    std::string text = "user: " + userId_ + "\n";
    for (const auto& [k, v] : keys_) text += "key: " + k + " = " + v + "\n";
    text += "last log lines:\n";
    for (const std::string& line : lines_) text += "  " + line + "\n";
    return text;
}

void CrashContext::Publish() {
    // Picks the buffer that is not published: 0 gives 1, 1 gives 0. A relaxed load is enough, as
    // only this method stores the index.
    const int next = 1 - published_.load(std::memory_order_relaxed);
    std::string text = Text();
    // Past the buffer's size the oldest lines are the ones to lose: keep the end.
    const size_t n = std::min(text.size(), kBufferSize);
    std::memcpy(buffers_[static_cast<size_t>(next)].data(), text.data() + (text.size() - n), n);
    sizes_[static_cast<size_t>(next)] = n;
    // Must come last: the release store pairs with the readers' acquire loads, so a reader that
    // sees the new index also sees the bytes and size written before it.
    published_.store(next, std::memory_order_release);
}

const char* CrashContext::PublishedData() const {
    return buffers_[static_cast<size_t>(published_.load(std::memory_order_acquire))].data();
}

size_t CrashContext::PublishedSize() const {
    return sizes_[static_cast<size_t>(published_.load(std::memory_order_acquire))];
}

}  // namespace sdk::crash
