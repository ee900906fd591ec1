#include "sdk/analytics/JsonLinesEventSink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace sdk::analytics {

JsonLinesEventSink::JsonLinesEventSink(std::filesystem::path file) : file_(std::move(file)) {
    if (engine::Engine::HasCurrent()) mainThread_ = engine::Engine::Current().MainThread();
}

JsonLinesEventSink::~JsonLinesEventSink() {
    worker_.Flush();
    if (fd_ >= 0) ::close(fd_);
}

void JsonLinesEventSink::Consume(Event&& event) {
    worker_.Post([this, e = std::move(event)] { Append(e.ToJsonLine()); });
}

void JsonLinesEventSink::OnReset() {
    const auto now = std::chrono::system_clock::now();
    // A reset is an operation of the service, not an event the game sent: its line has an
    // "operation" instead of an "event", so readers counting events pass over it.
    worker_.Post([this, now] {
        nlohmann::ordered_json line;
        line["time"] = UtcTimeText(now);
        line["service"] = ServiceName(Service::Analytics);
        line["operation"] = "reset_data";
        Append(line.dump());
    });
}

void JsonLinesEventSink::Append(const std::string& line) {
    if (fd_ < 0) {
        std::error_code ec;
        if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
        fd_ = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd_ < 0) {
            ReportFailure("cannot open " + file_.string() + ": " + std::strerror(errno));
            return;
        }
    }
    // One write per line: with O_APPEND a line is never interleaved with another writer's.
    const std::string text = line + '\n';
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ReportFailure("cannot write " + file_.string() + ": " + std::strerror(errno));
            return;
        }
        done += static_cast<size_t>(n);
    }
    failing_ = false;
    ++written_;
}

void JsonLinesEventSink::ReportFailure(const std::string& message) {
    if (std::exchange(failing_, true)) return;
    if (auto queue = mainThread_.lock())
        queue->Post([message] { engine::Log::Warning("analytics: " + message); });
}

}  // namespace sdk::analytics
