#pragma once
// What a crash report carries besides its own message: the user identifier, the custom
// keys and the last log lines, kept ready as one block of text so that a dying process can
// write it with a single write(2) from a signal handler. The text lives in two fixed
// buffers: updates fill the one not being read and then publish it with one atomic store,
// so a handler always finds a complete block and never allocates.

#include <array>
#include <atomic>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sdk::crash {

class CrashContext {
public:
    static constexpr size_t kKeptLines = 32;
    static constexpr size_t kMaxLine = 300;       // longer lines are cut
    static constexpr size_t kBufferSize = 16384;  // the published block, at most

    void AddLine(std::string_view line);
    void SetCustomKey(std::string key, std::string value);
    void SetUserId(std::string id);
    void Clear();

    const std::deque<std::string>& Lines() const { return lines_; }
    const std::vector<std::pair<std::string, std::string>>& Keys() const { return keys_; }
    const std::string& UserId() const { return userId_; }
    // The block as an ordinary string (non-fatal reports).
    std::string Text() const;

    // Async-signal-safe: the last published block.
    const char* PublishedData() const;
    size_t PublishedSize() const;

private:
    void Publish();

    std::deque<std::string> lines_;
    std::vector<std::pair<std::string, std::string>> keys_;
    std::string userId_;

    std::array<std::array<char, kBufferSize>, 2> buffers_{};
    std::array<size_t, 2> sizes_{};
    std::atomic<int> published_{0};
};

}  // namespace sdk::crash
