#pragma once
// Reads every quoted include of the source files under the layers' folders and judges each arrow
// between modules against the module tables. Unlike the compiler, which only sees the headers that
// some compiled file reaches, this reads every header, so a wrong include in a header nobody
// includes yet is caught too, as is a relative include ("../ui/X.h") that the include paths cannot
// stop.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/layers/LayerGraph.h"

namespace layer_check {

struct IncludeReport {
    int files = 0;
    int includes = 0;
    // Includes per arrow between two different owners.
    std::map<std::pair<Owner, Owner>, int> arrows;
    // "src/rope/X.cpp:12: src/rope -> src/ui (\"src/ui/Y.h\")", one per wrong include.
    std::vector<std::string> against;
    // Files in no module, includes that name no file.
    std::vector<std::string> problems;
};

// Scans the C++ files (.h, .hpp, .cpp, .cc) under each of `folders` (relative to `root`).
IncludeReport CheckIncludes(const LayerGraph& graph, const std::filesystem::path& root,
                            const std::vector<std::string>& folders);

}  // namespace layer_check
