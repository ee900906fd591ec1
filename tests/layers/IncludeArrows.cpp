/*
 * Lists the C++ files under the given folders, reads each line by line and turns every quoted
 * include into a path from the repository root. The graph names the owner of both ends and decides
 * whether the arrow is allowed. Findings gather in one report, so a bad file or include is noted
 * and the scan goes on.
 */
#include "tests/layers/IncludeArrows.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace layer_check {

namespace fs = std::filesystem;

namespace {

bool IsCpp(const fs::path& path) {
    const std::string ext = path.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc";
}

// "a/b/../c" -> "a/c"; empty when the path climbs out of the repository.
std::string Normal(const fs::path& path) {
    // Works on the text alone, without the disk: "src/mid/../top/T.h" becomes "src/top/T.h", while
    // "src/../../x.h" becomes "../x.h" and is refused.
    const fs::path normal = path.lexically_normal();
    const std::string text = normal.generic_string();
    if (text.empty() || text.rfind("..", 0) == 0) return {};
    return text;
}

}  // namespace

IncludeReport CheckIncludes(const LayerGraph& graph, const fs::path& root,
                            const std::vector<std::string>& folders) {
    IncludeReport report;
    static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::string> files;
    for (const std::string& folder : folders) {
        // A listed folder that is not there is skipped without a problem.
        if (!fs::is_directory(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder))
            if (entry.is_regular_file() && IsCpp(entry.path()))
                files.push_back(fs::relative(entry.path(), root).generic_string());
    }
    // Directory iteration has no fixed order; sorting keeps the report's order the same from run
    // to run.
    std::sort(files.begin(), files.end());

    for (const std::string& file : files) {
        ++report.files;
        const Owner from = graph.OwnerOf(file);
        // Without an owner no arrow can be judged, so the file counts as scanned but its includes
        // are not read.
        if (from.module < 0) {
            report.problems.push_back(file + ": in no module of the tables");
            continue;
        }
        std::ifstream in(root / file);
        std::string line;
        int lineNo = 0;
        while (std::getline(in, line)) {
            ++lineNo;
            std::smatch match;
            if (!std::regex_search(line, match, kInclude)) continue;
            ++report.includes;
            const std::string named = match[1];
            const std::string where = file + ":" + std::to_string(lineNo);
            // As the compiler looks: beside the including file first, then from the root.
            std::string target = Normal(fs::path(file).parent_path() / named);
            if (target.empty() || !fs::exists(root / target)) target = Normal(named);
            if (target.empty() || !fs::exists(root / target)) {
                report.problems.push_back(where + ": \"" + named + "\" names no file");
                continue;
            }
            const Owner to = graph.OwnerOf(target);
            if (to.module < 0) {
                report.problems.push_back(where + ": \"" + named + "\" is in no module");
                continue;
            }
            // A module and its own tests are different owners, so an include between them still
            // counts as an arrow.
            if (to == from) continue;
            // Counted before it is judged, so forbidden arrows are in the map too.
            ++report.arrows[{from, to}];
            if (!graph.MaySee(from, to))
                report.against.push_back(where + ": " + graph.Describe(from) + " -> " +
                                         graph.Describe(to) + " (\"" + named + "\")");
        }
    }
    return report;
}

}  // namespace layer_check
