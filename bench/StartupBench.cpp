// Process start to the home screen's first interactive frame, as a player meets it: the real
// game (bin/ropemaze beside this program) started headless at the phone's size (1080 × 1920,
// every frame drawn) with --until-home-interactive, which ends the run in the frame where a
// press on the play button first reaches it. Timed from just before the process is spawned
// to the moment its report line arrives, so loading the program and its libraries counts.
// Counters: the frames the game ran and the game's own measure from its main() ("in_process_s").
// A new player (a fresh data folder every run) and a returning one (the same folder) are
// measured apart.
//   BM_StartToFirstLevelFrame  the game opened straight into level 1 for one frame, timed
//                         from the spawn to the process's exit, so its shutdown counts too:
//                         an upper bound of the time to the first presented frame.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::filesystem::path GameBinary() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return self.parent_path() / "ropemaze";
}

struct Run {
    bool ok = false;
    double wallSeconds = 0;
    int frames = 0;
    double inProcessSeconds = 0;
    std::string line;
};

// Starts the game with `args` after its data folder, reads its report line (when `reports`),
// waits for it to exit.
Run StartGame(const std::filesystem::path& dataDir,
              std::vector<std::string> args = {"--headless", "--until-home-interactive"},
              bool reports = true) {
    Run run;
    int out[2];
    if (pipe(out) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string game = GameBinary().string(), data = dataDir.string();
    std::vector<char*> argv = {const_cast<char*>(game.c_str()), const_cast<char*>("--data"),
                               const_cast<char*>(data.c_str())};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, game.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return run;
    }
    char buffer[512];
    std::string text;
    // Without a report line, everything the game prints is read until it exits.
    for (ssize_t n; (!reports || text.find('\n') == std::string::npos) &&
                    (n = read(out[0], buffer, sizeof buffer)) > 0;)
        if (reports) text.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    if (reports) {
        run.wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        waitpid(pid, &status, 0);
    } else {
        waitpid(pid, &status, 0);
        run.wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    run.line = text.substr(0, text.find('\n'));
    const bool exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.ok =
        exited && (!reports || std::sscanf(run.line.c_str(), "home interactive: frame %d, %lf s",
                                           &run.frames, &run.inProcessSeconds) == 2);
    return run;
}

void Measure(benchmark::State& state, bool newPlayer) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::filesystem::path base =
        std::filesystem::temp_directory_path() / ("ropemaze-startup-" + std::to_string(getpid()));
    int runs = 0, frames = 0;
    double inProcess = 0;
    for (auto _ : state) {
        const std::filesystem::path data = newPlayer ? base / std::to_string(runs) : base / "same";
        const Run run = StartGame(data);
        if (!run.ok) {
            state.SkipWithError(
                ("the game did not report its interactive home screen: " + run.line).c_str());
            break;
        }
        state.SetIterationTime(run.wallSeconds);
        ++runs;
        frames = run.frames;
        inProcess += run.inProcessSeconds;
    }
    state.counters["frames"] = frames;
    if (runs) state.counters["in_process_s"] = inProcess / runs;
    std::error_code ec;
    std::filesystem::remove_all(base, ec);
}

void BM_StartToInteractiveHomeNewPlayer(benchmark::State& state) {
    Measure(state, true);
}
void BM_StartToInteractiveHomeReturningPlayer(benchmark::State& state) {
    Measure(state, false);
}

}  // namespace

void BM_StartToFirstLevelFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("ropemaze-first-" + std::to_string(getpid()));
    for (auto _ : state) {
        const Run run = StartGame(data, {"--headless", "--level", "0", "--frames", "1"}, false);
        if (!run.ok) {
            state.SkipWithError("the game did not run level 1's first frame");
            break;
        }
        state.SetIterationTime(run.wallSeconds);
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
}

BENCHMARK(BM_StartToFirstLevelFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartToInteractiveHomeNewPlayer)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_StartToInteractiveHomeReturningPlayer)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

BENCHMARK_MAIN();
