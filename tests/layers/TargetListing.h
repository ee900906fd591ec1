#pragma once
// Compares the module tables with the build: the listing the configure step writes
// (<build>/layers/targets.txt: one line per target, "name<TAB>folder<TAB>dep;dep", the deps being
// the project targets it links directly).
//
// Each table row must be built (a "<name>" family may have no member in a build without it), and
// every target must have a row but the test executables of a module (tests/<folder>). What a
// row's targets link, directly or not, must be exactly what the row stands on (a family member:
// at most that). A module's test executable must link that module and nothing but what it stands
// on and the shared test helpers.

#include <string>
#include <string_view>
#include <vector>

#include "tests/layers/LayerGraph.h"

namespace layer_check {

struct BuildTarget {
    std::string name;
    // Empty for a target without sources of its own (an aggregate such as `engine`).
    std::string folder;
    std::vector<std::string> deps;
};

// Parses the listing; lines starting with '#' are comments.
std::vector<BuildTarget> ParseTargetListing(std::string_view text);

// Every disagreement between the tables and the build, one line each.
std::vector<std::string> CompareWithBuild(const LayerGraph& graph,
                                          const std::vector<BuildTarget>& targets);

}  // namespace layer_check
