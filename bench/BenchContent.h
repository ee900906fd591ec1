#pragma once
// For the benchmarks that load the shipped content: the same search the game makes, so they
// run from any working folder, and one clear line when there is no content to measure.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "engine/core/ResourceLocator.h"

namespace bench_support {

// main() of a benchmark that needs the content: exit code 1 when it cannot be found.
inline int RunWithContent(int argc, char** argv) {
    const engine::ResourceLocator::Result content = engine::ResourceLocator::Locate();
    if (!content) {
        std::fprintf(stderr, "%s: %s\n", argv[0], content.error.c_str());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench_support
