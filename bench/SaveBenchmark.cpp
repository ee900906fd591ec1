// What a save costs: the part on the main thread (a copy of the profile handed to the
// writer), the background write (the text, compression, temporary file, flush, rename), and
// zlib alone compressing the same bytes, for a large profile: 500 collectibles and 200 level
// records of 30 coins each. The main-thread part is also measured for a profile the size the
// shipped game makes (16 collectibles, 60 levels), the save a player actually triggers.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>
#include <zlib.h>

#include <filesystem>

#include "engine/core/Resources.h"
#include "src/player/GZip.h"
#include "src/player/GZipDeflater.h"
#include "src/player/SaveWorker.h"
#include "src/player/UserData.h"
#include "src/player/UserDataFile.h"

using namespace ropemaze;

namespace {

UserData LargeProfile(int collectibles = 500, int levels = 200) {
    UserData d = UserData{};
    d.date_playFrom = DateTime::UtcNow();
    d.MaxLevel = d.CurrentLevel = levels - 1;
    d.currentGold = 123456;
    for (int i = 0; i < collectibles; ++i)
        d.ItemCollections.emplace_back(i / 3, static_cast<CollectionItemType>(i % 3),
                                       static_cast<float>(i) / 7.0f,
                                       static_cast<CollectionItemStatus>(i % 5));
    for (int level = 0; level < levels; ++level) {
        LevelSavedUserData record;
        record.LevelIndex = level;
        for (int c = 0; c < 30; ++c) record.collectedMap.push_back((level + c) % 2);
        d.LevelUserData.push_back(record);
    }
    for (int i = 0; i < 40; ++i) d.TutorialLevelIndexPlayed.push_back(i);
    return d;
}

std::filesystem::path BenchFolder() {
    static std::filesystem::path dir = [] {
        auto p = std::filesystem::temp_directory_path() / "ropemaze-bench-save";
        std::filesystem::create_directories(p);
        engine::Resources::SetPersistentDataPath(p);
        return p;
    }();
    return dir;
}

double Micros(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

long InvoluntarySwitches() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nivcsw;
}

// Save(true) as the game calls it; the writer is drained outside the timed part. Beside the
// main thread's wall and CPU time the counters say, per save, how often the main thread was
// descheduled while it ran (what makes its wall time exceed its CPU time), the writer's CPU
// time (the process's CPU time over the save and its drain, less the main thread's), and the
// wall time from the request until the file was on disk.
void BM_SaveOnMainThread(benchmark::State& state) {
    BenchFolder();
    UserData d = LargeProfile(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    d.Save(true);  // the writer thread starts with the first save
    UserData::WaitForSaves();
    double preempted = 0, writerCpu = 0, onDisk = 0;
    double wall0 = 0, process0 = 0, thread0 = 0;
    long switches0 = 0;
    for (auto _ : state) {
        state.PauseTiming();
        wall0 = Micros(CLOCK_MONOTONIC);
        process0 = Micros(CLOCK_PROCESS_CPUTIME_ID);
        thread0 = Micros(CLOCK_THREAD_CPUTIME_ID);
        switches0 = InvoluntarySwitches();
        state.ResumeTiming();
        d.Save(true);
        state.PauseTiming();
        preempted += static_cast<double>(InvoluntarySwitches() - switches0);
        UserData::WaitForSaves();
        onDisk += Micros(CLOCK_MONOTONIC) - wall0;
        double thread = Micros(CLOCK_THREAD_CPUTIME_ID) - thread0;
        writerCpu += Micros(CLOCK_PROCESS_CPUTIME_ID) - process0 - thread;
        state.ResumeTiming();
    }
    using benchmark::Counter;
    state.counters["preempted"] = Counter(preempted, Counter::kAvgIterations);
    state.counters["writer_cpu_us"] = Counter(writerCpu, Counter::kAvgIterations);
    state.counters["on_disk_after_us"] = Counter(onDisk, Counter::kAvgIterations);
    state.counters["json_bytes"] = static_cast<double>(UserDataFile::ToJson(d).size());
}
// Each iteration waits for its write outside the timed part, so a fixed count keeps the run
// short.
BENCHMARK(BM_SaveOnMainThread)
    ->ArgNames({"collectibles", "levels"})
    ->Args({500, 200})
    ->Args({16, 60})
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

// The worker's part, as it does it: the JSON text made from the copy into the text of the
// previous save, GZip with the kept compressor, and the atomic replacement of the file with its
// two fsyncs. CPU time is the worker's work; the wall time beyond it is mostly waiting for the
// disk.
void BM_SaveBackgroundWrite(benchmark::State& state) {
    auto file = BenchFolder() / "user_data.zorvo";
    const UserData copy = LargeProfile();
    std::string text;
    GZipDeflater deflater;
    size_t fileBytes = 0;
    for (auto _ : state) {
        std::string error;
        text = UserDataFile::ToJson(copy, std::move(text));
        std::span<const uint8_t> bytes = deflater.Compress(text);
        fileBytes = bytes.size();
        if (!SaveWorker::WriteFileAtomically(file, bytes, error))
            state.SkipWithError(error.c_str());
    }
    state.counters["file_bytes"] = static_cast<double>(fileBytes);
}
BENCHMARK(BM_SaveBackgroundWrite)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// The text and its compression alone, without the file: the worker's CPU without the disk.
void BM_SaveTextAndCompress(benchmark::State& state) {
    const UserData copy = LargeProfile();
    std::string text;
    GZipDeflater deflater;
    for (auto _ : state) {
        text = UserDataFile::ToJson(copy, std::move(text));
        benchmark::DoNotOptimize(deflater.Compress(text).size());
    }
}
BENCHMARK(BM_SaveTextAndCompress)->Unit(benchmark::kMicrosecond);

// The text alone, into the kept buffer: the writer's own share of the worker's CPU.
void BM_SaveTextOnly(benchmark::State& state) {
    const UserData copy = LargeProfile();
    std::string text;
    for (auto _ : state) {
        text = UserDataFile::ToJson(copy, std::move(text));
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["json_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_SaveTextOnly)->Unit(benchmark::kMicrosecond);

// The same with a new text and a new compressor each time (GZip::Compress), as a one-off
// save is made.
void BM_SaveTextAndCompressFresh(benchmark::State& state) {
    const UserData copy = LargeProfile();
    for (auto _ : state) benchmark::DoNotOptimize(GZip::Compress(UserDataFile::ToJson(copy)));
}
BENCHMARK(BM_SaveTextAndCompressFresh)->Unit(benchmark::kMicrosecond);

// zlib on its own: one GZip deflate of `text` with the writer's settings (default level,
// 15-bit window, memory level 8, default strategy) into a ready buffer. Starting zlib afresh
// each time costs no more than resetting a kept stream as the writer does (the two measured
// within 2 % of each other), so the reference is not slowed by its set-up.
size_t ZlibAlone(std::string& text, std::vector<Bytef>& out) {
    z_stream zs{};
    deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    zs.next_in = reinterpret_cast<Bytef*>(text.data());
    zs.avail_in = static_cast<uInt>(text.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    size_t bytes = zs.total_out;
    deflateEnd(&zs);
    return bytes;
}

void BM_ZlibCompressOnly(benchmark::State& state) {
    std::string text = UserDataFile::ToJson(LargeProfile());
    std::vector<Bytef> out(compressBound(static_cast<uLong>(text.size())) + 64);
    for (auto _ : state) benchmark::DoNotOptimize(ZlibAlone(text, out));
}
BENCHMARK(BM_ZlibCompressOnly)->Unit(benchmark::kMicrosecond);

// The writer's text and compression and zlib alone on that text, one after the other in
// each iteration (in turn first), timed by the thread's CPU clock: on a loaded machine both
// see the same load, so `ratio` (the writer's CPU over zlib's) varies far less than the ratio
// of the separate benchmarks above.
void BM_SaveWriterOverZlib(benchmark::State& state) {
    const UserData copy = LargeProfile();
    std::string text = UserDataFile::ToJson(copy);
    GZipDeflater deflater;
    std::vector<Bytef> out(compressBound(static_cast<uLong>(text.size())) + 64);
    double writer = 0, zlib = 0;
    bool writerFirst = true;
    for (auto _ : state) {
        auto runWriter = [&] {
            double t0 = Micros(CLOCK_THREAD_CPUTIME_ID);
            text = UserDataFile::ToJson(copy, std::move(text));
            benchmark::DoNotOptimize(deflater.Compress(text).size());
            writer += Micros(CLOCK_THREAD_CPUTIME_ID) - t0;
        };
        auto runZlib = [&] {
            double t0 = Micros(CLOCK_THREAD_CPUTIME_ID);
            benchmark::DoNotOptimize(ZlibAlone(text, out));
            zlib += Micros(CLOCK_THREAD_CPUTIME_ID) - t0;
        };
        if (writerFirst) {
            runWriter();
            runZlib();
        } else {
            runZlib();
            runWriter();
        }
        writerFirst = !writerFirst;
    }
    using benchmark::Counter;
    state.counters["writer_us"] = Counter(writer, Counter::kAvgIterations);
    state.counters["zlib_us"] = Counter(zlib, Counter::kAvgIterations);
    state.counters["ratio"] = zlib > 0 ? writer / zlib : 0;
}
BENCHMARK(BM_SaveWriterOverZlib)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
