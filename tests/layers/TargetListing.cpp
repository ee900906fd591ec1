/*
 * Turns the build's target listing into records and reports, as lines of text, where it disagrees
 * with the graph made from the table rows. The comparison first indexes the targets by name, then
 * follows the links of each target that has a folder and collects the module indices it reaches.
 * That set is held against the `below` set of the target's row, or, for a test executable without
 * a row, against what its tested module may use. The sets are also joined per row, so that a last
 * pass can find modules a row names but its targets never link.
 */
#include "tests/layers/TargetListing.h"

#include <algorithm>
#include <map>
#include <set>

namespace layer_check {

namespace {

// Empty pieces are kept, so a blank field between two tabs still holds its position. The `<=` in
// the loop gives "a;" the pieces "a" and "", and gives empty text one empty piece, so the result
// always has a first element.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        // Without this, `end + 1` would wrap from npos to 0 and the loop would start over forever.
        if (end == std::string_view::npos) end = text.size();
        parts.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// The set is ordered, so folders are named by ascending module index and the same disagreement
// always reads the same.
std::string Folders(const LayerGraph& graph, const std::set<int>& modules) {
    std::string out;
    for (int m : modules) out += (out.empty() ? "" : ", ") + graph.Modules()[m].row.folder;
    return out.empty() ? "nothing" : out;
}

// Holds a reference to the graph and pointers into the caller's vector, so both must outlive it
// and the vector must not grow meanwhile. If two targets share a name, the later one is found.
class Build {
public:
    Build(const LayerGraph& graph, const std::vector<BuildTarget>& targets) : graph_(graph) {
        for (const BuildTarget& t : targets) byName_[t.name] = &t;
    }

    // The modules `target` reaches through what it links; targets without a folder of their own
    // (aggregates) are looked through.
    std::set<int> Reached(const BuildTarget& target, std::vector<std::string>* unknown) const {
        std::set<int> modules;
        std::set<std::string> seen;
        // The walk starts from the links, not from the target itself, so the target's own module
        // appears in the result only if something it links belongs to it.
        std::vector<std::string> todo = target.deps;
        while (!todo.empty()) {
            const std::string name = todo.back();
            todo.pop_back();
            // Each name is expanded once. This ends the walk on circular links and keeps a name
            // from being added to `unknown` twice.
            if (!seen.insert(name).second) continue;
            auto it = byName_.find(name);
            if (it == byName_.end()) continue;
            const BuildTarget& dep = *it->second;
            if (!dep.folder.empty()) {
                const int m = graph_.ByTarget(dep.name);
                if (m >= 0)
                    modules.insert(m);
                else if (unknown)
                    unknown->push_back(dep.name);
            }
            // Links are followed whether or not the target gave a module, so aggregates and
            // targets without a row still pass on what lies behind them.
            todo.insert(todo.end(), dep.deps.begin(), dep.deps.end());
        }
        return modules;
    }

private:
    const LayerGraph& graph_;
    std::map<std::string, const BuildTarget*> byName_;
};

bool IsFamily(const std::string& pattern) {
    return pattern.find("<name>") != std::string::npos;
}

// A test executable of the module `tested`: it links that module, and otherwise only what the
// module stands on and the shared test helpers.
void CheckTestTarget(const LayerGraph& graph, const BuildTarget& t, int tested,
                     const std::set<int>& reached, std::vector<std::string>& problems) {
    const std::vector<Module>& modules = graph.Modules();
    const std::string what = t.name + " (tests of " + modules[tested].row.folder + ")";
    // A copy, because the additions below must not change the module's own set.
    std::set<int> allowed = modules[tested].below;
    allowed.insert(tested);
    if (const int support = graph.TestSupport(); support >= 0) {
        allowed.insert(support);
        // Reached sets include indirect links, so linking the helpers also brings in everything
        // the helpers stand on.
        allowed.insert(modules[support].below.begin(), modules[support].below.end());
    }
    if (!reached.count(tested)) problems.push_back(what + " does not link the module it tests");
    for (int r : reached)
        if (!allowed.count(r))
            problems.push_back(what + " links " + modules[r].row.folder +
                               ", which that module does not stand on");
}

}  // namespace

std::vector<BuildTarget> ParseTargetListing(std::string_view text) {
    std::vector<BuildTarget> targets;
    for (const std::string& line : Split(text, '\n')) {
        // This also drops the empty last piece that Split returns when the text ends in a newline.
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> fields = Split(line, '\t');
        BuildTarget t;
        t.name = fields[0];
        // Short lines are accepted, with the absent fields left empty. A line "all<TAB><TAB>a;b"
        // gives an empty folder and two deps.
        if (fields.size() > 1) t.folder = fields[1];
        if (fields.size() > 2)
            for (const std::string& dep : Split(fields[2], ';'))
                if (!dep.empty()) t.deps.push_back(dep);
        targets.push_back(std::move(t));
    }
    return targets;
}

std::vector<std::string> CompareWithBuild(const LayerGraph& graph,
                                          const std::vector<BuildTarget>& targets) {
    std::vector<std::string> problems;
    const Build build(graph, targets);
    const std::vector<Module>& modules = graph.Modules();

    std::set<std::string> built;
    // All names are gathered before any row is checked, so the order of the listing does not
    // matter.
    for (const BuildTarget& t : targets) built.insert(t.name);
    for (const Module& m : modules)
        for (const std::string& target : m.row.targets)
            if (!IsFamily(target) && !built.count(target))
                problems.push_back(m.row.folder + ": the build has no target " + target);

    // What the targets of each row reach together: a row's targets may split its arrows between
    // them (the test helpers and the allocation counter).
    std::map<int, std::set<int>> reachedByRow;
    for (const BuildTarget& t : targets) {
        // Aggregates are not judged themselves; their links count through the targets that use
        // them.
        if (t.folder.empty()) continue;
        std::vector<std::string> unknown;
        const std::set<int> reached = build.Reached(t, &unknown);
        for (const std::string& name : unknown)
            problems.push_back(t.name + " links " + name + ", which no table row lists");
        const int m = graph.ByTarget(t.name);
        // A target without a row is accepted only when its folder belongs to the tests of a
        // module. Either way it skips the row checks below, which need a valid index.
        if (m < 0) {
            const Owner owner = graph.OwnerOf(t.folder + "/");
            if (owner.module >= 0 && owner.tests)
                CheckTestTarget(graph, t, owner.module, reached, problems);
            else
                problems.push_back(t.name + " (" + t.folder + "): no table row lists this target");
            continue;
        }
        const Module& row = modules[m];
        if (row.row.folder != t.folder)
            problems.push_back(t.name + ": built from " + t.folder + ", listed under " +
                               row.row.folder);
        std::set<int> extra;
        for (int r : reached)
            if (r != m && !row.below.count(r)) extra.insert(r);
        if (!extra.empty())
            problems.push_back(t.name + " links " + Folders(graph, extra) + ", which the row of " +
                               row.row.folder + " does not stand on");
        // This runs even when extra links were reported, so one disagreement does not cause a
        // false "do not link" message later.
        reachedByRow[m].insert(reached.begin(), reached.end());
    }
    // A row stands on nothing its targets do not link; a family ("bench_<name>") is exempt, as each
    // member links what it needs.
    for (const auto& [m, reached] : reachedByRow) {
        const Module& row = modules[m];
        if (std::any_of(row.row.targets.begin(), row.row.targets.end(), IsFamily)) continue;
        std::set<int> missing;
        for (int l : row.below)
            if (!reached.count(l)) missing.insert(l);
        if (!missing.empty())
            problems.push_back("the row of " + row.row.folder + " stands on " +
                               Folders(graph, missing) + ", which its targets do not link");
    }
    return problems;
}

}  // namespace layer_check
