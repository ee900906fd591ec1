// The autoplay driver: plays levels of the real game headless with a bot finger, prints a
// line per level and, with --report, writes the results as JSON. Exits 0 when every level
// ended as asked and, with --memory-bound, the memory stayed within its bound; 1 otherwise
// (each such level or figure is named), 2 on a bad command line.
#include <cstdio>
#include <string>
#include <vector>

#include "app/autoplay/AutoplayDriver.h"
#include "app/autoplay/AutoplayOptions.h"
#include "app/autoplay/MemoryBound.h"

// Runs in stages: arguments, driver start, then either the tour or the levels, and last the
// verdict. Failures before the levels return at once; those found after them only set the exit
// code, so one run names every problem.
int main(int argc, char** argv) {
    using namespace ropemaze_app;
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Looked for before parsing, so a request for help is answered with exit code 0 even when
    // another argument is wrong.
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            std::printf("%s\n", AutoplayUsage());
            return 0;
        }
    }
    std::string error;
    std::optional<AutoplayOptions> options = ParseAutoplayArgs(args, error);
    if (!options) {
        std::fprintf(stderr, "ropemaze-autoplay: %s\n%s\n", error.c_str(), AutoplayUsage());
        return 2;
    }
    AutoplayDriver driver(*options);
    if (!driver.Start(error)) {
        std::fprintf(stderr, "ropemaze-autoplay: %s\n", error.c_str());
        return 1;
    }
    // A tour replaces the level run: both of its outcomes return here, with no report and no
    // memory check.
    if (!options->tourDir.empty()) {
        if (driver.Tour(error)) {
            std::printf("the front screens are in %s\n", options->tourDir.string().c_str());
            return 0;
        }
        std::fprintf(stderr, "ropemaze-autoplay: the tour stopped: %s\n", error.c_str());
        return 1;
    }
    MemoryBound memory(options->memoryBoundMb);
    const AutoplayReport report = driver.Run([&](const LevelOutcome& o) {
        // Sampled as each level is handed over, before its line is printed. With a bound of zero
        // or less nothing is sampled, and the check at the end is passed over too.
        if (options->memoryBoundMb > 0) memory.AfterLevel(o.level);
        std::printf("level %d (layout %d, %s): %s, %d coins, %d frames, %.2f s, by %s%s%s%s%s\n",
                    o.level, o.realIndex, o.mode.c_str(), o.result.c_str(), o.coins, o.frames,
                    static_cast<double>(o.seconds), o.route.empty() ? "no way" : o.route.c_str(),
                    o.claimed.empty() ? "" : ", claimed ", o.claimed.c_str(),
                    o.note.empty() ? "" : ": ", o.note.c_str());
        // Stdout may be buffered in full when it goes to a pipe or file; flushing shows each level
        // as it ends and keeps its line if a later one crashes.
        std::fflush(stdout);
    });
    int code = 0;
    // A report that cannot be written makes the exit code 1, but the levels and the memory are
    // still judged below.
    if (!options->reportFile.empty() && !report.Write(options->reportFile)) {
        std::fprintf(stderr, "ropemaze-autoplay: cannot write %s\n",
                     options->reportFile.string().c_str());
        code = 1;
    }
    const char* asked = options->play == PlayGoal::Win ? "win" : "lose";
    for (const LevelOutcome& o : report.levels) {
        if (driver.EndedAsAsked(o)) continue;
        // The text built for the note is a temporary that lives until fprintf returns, so its
        // c_str() must stay inside this call. Result "failed" with note "out of time at the press"
        // prints "failed (out of time at the press)".
        std::fprintf(stderr, "ropemaze-autoplay: level %d did not %s: %s%s%s\n", o.level, asked,
                     o.result.c_str(), o.note.empty() ? "" : " (",
                     o.note.empty() ? "" : (o.note + ")").c_str());
        code = 1;
    }
    if (options->memoryBoundMb > 0) {
        // Read once, after the last level, so the summary and the problems are judged on the same
        // figures. A bound that was asked for but cannot be measured counts as a failure.
        if (const std::optional<ResidentSize> atEnd = MemoryBound::Now()) {
            std::printf("%s\n", memory.Summary(*atEnd).c_str());
            for (const std::string& problem : memory.Problems(*atEnd)) {
                std::fprintf(stderr, "ropemaze-autoplay: %s\n", problem.c_str());
                code = 1;
            }
        } else {
            std::fprintf(stderr, "ropemaze-autoplay: the resident size cannot be read\n");
            code = 1;
        }
    }
    std::printf("%d won, %d lost of %zu levels\n", report.Wins(), report.Losses(),
                report.levels.size());
    return code;
}
