// layer_check: checks the include arrows of the whole tree, and the build's targets, against the
// module tables of docs/ARCHITECTURE.md.
//
//   layer_check --root <repository> --targets <build>/layers/targets.txt
//
// Prints every arrow between modules with its number of includes, then every problem, and exits 1
// if there is any.

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tests/layers/IncludeArrows.h"
#include "tests/layers/LayerGraph.h"
#include "tests/layers/LayerTables.h"
#include "tests/layers/TargetListing.h"

namespace fs = std::filesystem;
using namespace layer_check;

namespace {

// The stream is opened in binary so the bytes arrive unchanged on every platform. Failure means
// the file could not be opened, and `out` is then left as it was; an empty file counts as success
// and gives an empty string.
bool ReadFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

// The code 2 is shared with the unreadable-file exits in main, which keeps 1 free to mean that the
// check ran and found something wrong.
int Usage() {
    std::cerr << "usage: layer_check --root <repository> --targets "
                 "<build>/layers/targets.txt\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path root, listingPath;
    // Arguments are taken as flag and value pairs. The `i + 1 < argc` bound keeps the value in
    // range, so a last flag without a value ends the loop unseen. A repeated flag overwrites the
    // earlier value.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--root") == 0)
            root = argv[i + 1];
        else if (std::strcmp(argv[i], "--targets") == 0)
            listingPath = argv[i + 1];
        else
            return Usage();
    }
    // The program name counts in argc, so complete pairs make it odd: 5 for both options. With
    // `--root . --targets` argc is 4, and the parity test refuses the dangling flag.
    if (root.empty() || listingPath.empty() || argc % 2 == 0) return Usage();

    const fs::path docPath = root / "docs" / "ARCHITECTURE.md";
    std::string doc, listing;
    if (!ReadFile(docPath, doc)) {
        std::cerr << "layer_check: cannot read " << docPath.string() << "\n";
        return 2;
    }
    if (!ReadFile(listingPath, listing)) {
        std::cerr << "layer_check: cannot read " << listingPath.string() << "\n";
        return 2;
    }

    ParsedTables tables = ParseModuleTables(doc);
    // The errors are copied out, then only the rows are moved from `tables`, so malformed rows are
    // reported alongside what the graph finds.
    std::vector<std::string> problems = tables.errors;
    const LayerGraph graph(std::move(tables.rows));
    problems.insert(problems.end(), graph.Errors().begin(), graph.Errors().end());
    const std::vector<BuildTarget> targets = ParseTargetListing(listing);
    const std::vector<std::string> build = CompareWithBuild(graph, targets);
    problems.insert(problems.end(), build.begin(), build.end());
    const IncludeReport includes =
        CheckIncludes(graph, root, {"engine", "sdk", "src", "app", "tests", "bench"});
    // `includes.against` is not merged here. It is printed under its own prefix and counted apart
    // from the other problems.
    problems.insert(problems.end(), includes.problems.begin(), includes.problems.end());

    std::cout << "layer check: " << graph.Modules().size() << " modules in the tables of "
              << docPath.string() << "; " << targets.size() << " build targets; "
              << includes.includes << " includes in " << includes.files << " files\n";
    std::cout << "arrows between modules (includes each):\n";
    for (const auto& [arrow, count] : includes.arrows)
        std::cout << "  " << graph.Describe(arrow.first) << " -> " << graph.Describe(arrow.second)
                  << "  " << count << "\n";
    for (const std::string& wrong : includes.against) std::cout << "AGAINST " << wrong << "\n";
    for (const std::string& problem : problems) std::cout << "PROBLEM " << problem << "\n";
    std::cout << includes.arrows.size() << " arrows checked, " << includes.against.size()
              << " includes against the tables, " << problems.size() << " other problems\n";
    // Both lists must be empty for success, because an include against the tables never appears in
    // `problems`.
    return includes.against.empty() && problems.empty() ? 0 : 1;
}
