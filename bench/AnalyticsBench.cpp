// What an analytics event costs the frame that sends it, with the desktop's file sink (the
// event is only handed to the writer's queue) and with the in-memory sink, against what the
// writer then spends on the same event off the main thread (formatting and appending it).
// The frame's share must stay far below the writer's: the target is under 2 µs an event.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "sdk/analytics/Analytics.h"
#include "sdk/analytics/JsonLinesEventSink.h"
#include "sdk/analytics/MemoryEventSink.h"

using namespace sdk::analytics;

namespace {

std::filesystem::path BenchFile() {
    auto dir = std::filesystem::temp_directory_path() / "ropemaze-bench-analytics";
    std::filesystem::create_directories(dir);
    return dir / JsonLinesEventSink::kFileName;
}

// "play_level" as the game sends it: one text parameter.
void SendPlayLevel(int level) {
    Analytics::LogEvent("play_level", {{"Level", std::to_string(level)}});
}

// The main thread's part with the file sink. The writer is drained every 1024 events
// outside the timed part, so the queue stays as short as a game's few events a frame keep it.
void BM_AnalyticsEventMainThreadFileSink(benchmark::State& state) {
    std::filesystem::remove(BenchFile());
    auto sink = std::make_shared<JsonLinesEventSink>(BenchFile());
    EventSink::Install(sink);
    int n = 0;
    for (auto _ : state) {
        SendPlayLevel(n % 60);
        if (++n % 1024 == 0) {
            state.PauseTiming();
            sink->Flush();
            state.ResumeTiming();
        }
    }
    EventSink::Install(nullptr);
    state.counters["lines_written"] = static_cast<double>(sink->LinesWritten());
}
BENCHMARK(BM_AnalyticsEventMainThreadFileSink)->Unit(benchmark::kMicrosecond);

void BM_AnalyticsEventMainThreadMemorySink(benchmark::State& state) {
    EventSink::Install(std::make_shared<MemoryEventSink>(1024));
    int n = 0;
    for (auto _ : state) SendPlayLevel(n++ % 60);
    EventSink::Install(nullptr);
}
BENCHMARK(BM_AnalyticsEventMainThreadMemorySink)->Unit(benchmark::kMicrosecond);

// The writer's part for one event: the JSON line and its append to the file.
void BM_AnalyticsEventWriterPart(benchmark::State& state) {
    const int fd = ::open(BenchFile().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
    Event e;
    e.name = "play_level";
    e.parameters = {{"Level", std::string("12")}};
    e.time = std::chrono::system_clock::now();
    for (auto _ : state) {
        const std::string line = e.ToJsonLine() + '\n';
        if (::write(fd, line.data(), line.size()) < 0) state.SkipWithError("write failed");
    }
    ::close(fd);
}
BENCHMARK(BM_AnalyticsEventWriterPart)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
