// Process start to the home screen's first interactive frame, as a player meets it: the real
// game (bin/ropemaze beside this program) started headless at the phone's size (1080 × 1920,
// every frame drawn) with --until-home-interactive, which ends the run in the frame where a
// press on the play button first reaches it. Timed from just before the process is spawned
// to the moment its report line arrives, so loading the program and its libraries counts.
// Counters: the frames the game ran and the game's own measure from its main() ("in_process_s").
// A new player (a fresh data folder every run) and a returning one (the same folder) are
// measured apart.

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

// Starts the game, reads its report line, waits for it to exit.
Run StartGame(const std::filesystem::path& dataDir) {
    Run run;
    int out[2];
    if (pipe(out) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string game = GameBinary().string(), data = dataDir.string();
    std::vector<char*> argv = {const_cast<char*>(game.c_str()),
                               const_cast<char*>("--headless"),
                               const_cast<char*>("--until-home-interactive"),
                               const_cast<char*>("--data"),
                               const_cast<char*>(data.c_str()),
                               nullptr};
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
    for (ssize_t n;
         text.find('\n') == std::string::npos && (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    run.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run.line = text.substr(0, text.find('\n'));
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
             std::sscanf(run.line.c_str(), "home interactive: frame %d, %lf s", &run.frames,
                         &run.inProcessSeconds) == 2;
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

BENCHMARK(BM_StartToInteractiveHomeNewPlayer)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_StartToInteractiveHomeReturningPlayer)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

BENCHMARK_MAIN();
