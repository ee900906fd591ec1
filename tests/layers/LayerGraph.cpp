/*
 * Turns table rows into modules, links them by the names they stand on, and answers who owns a
 * path and who may include whom. The constructor does all the linking and checking, and the
 * queries afterwards only read. A module is known by its index in modules_, which deps, below and
 * Owner all store, so the order of that vector must not change once names are resolved. Faults in
 * the tables are collected as text, and building goes on past them.
 */
#include "tests/layers/LayerGraph.h"

#include <functional>
#include <map>

namespace layer_check {

namespace {

// The order of the layers; tests and benchmarks are both at the top.
int LayerRank(std::string_view layer) {
    static const std::map<std::string_view, int> kRank = {
        {"engine", 0}, {"sdk", 1}, {"src", 2}, {"app", 3}, {"tests", 4}, {"bench", 4}};
    auto it = kRank.find(layer);
    // An unknown layer gets -1, under every real rank; the constructor reports it.
    return it == kRank.end() ? -1 : it->second;
}

// The slash after the folder matters: "src/rope2/X.h" is not under "src/rope". A folder is not
// under itself.
bool IsUnder(std::string_view path, std::string_view folder) {
    return path.size() > folder.size() && path.substr(0, folder.size()) == folder &&
           path[folder.size()] == '/';
}

// The hole must stand for at least one character: "bench_<name>" matches "bench_frame" but not
// "bench_". The 6 below is the length of "<name>".
bool MatchesTarget(std::string_view pattern, std::string_view target) {
    const size_t hole = pattern.find("<name>");
    if (hole == std::string_view::npos) return pattern == target;
    const std::string_view head = pattern.substr(0, hole);
    const std::string_view tail = pattern.substr(hole + 6);
    return target.size() > head.size() + tail.size() && target.substr(0, head.size()) == head &&
           target.substr(target.size() - tail.size()) == tail;
}

}  // namespace

LayerGraph::LayerGraph(std::vector<ModuleRow> rows) {
    for (ModuleRow& row : rows) {
        Module m;
        m.row = std::move(row);
        const std::string& folder = m.row.folder;
        // For "engine/core" this gives "core", and the next line "engine". A folder without a
        // slash is both its own short name and its own layer, as rfind's npos plus one wraps to 0.
        m.shortName = folder.substr(folder.rfind('/') + 1);
        m.layer = folder.substr(0, folder.find('/'));
        if (LayerRank(m.layer) < 0)
            errors_.push_back(folder +
                              ": not inside a layer (engine, sdk, src, app, tests, bench)");
        for (const Module& other : modules_)
            if (other.row.folder == folder) errors_.push_back(folder + ": listed twice");
        // The move comes last because `folder` refers to the string inside `m`. A folder listed
        // twice is reported but still added.
        modules_.push_back(std::move(m));
    }
    // Resolve goes first, since the other three read the deps it fills.
    Resolve();
    CheckLayerOrder();
    CheckCycles();
    Close();
}

// Each wider search runs only when the one before found nothing, so a short name in the same table
// hides a target or layer of that name elsewhere.
void LayerGraph::Resolve() {
    for (Module& m : modules_) {
        for (const std::string& name : m.row.standsOn) {
            std::vector<int> found;
            for (size_t i = 0; i < modules_.size(); ++i)
                if (modules_[i].row.table == m.row.table && modules_[i].shortName == name)
                    found.push_back(static_cast<int>(i));
            if (found.empty())
                for (size_t i = 0; i < modules_.size(); ++i)
                    for (const std::string& target : modules_[i].row.targets)
                        if (target == name) found.push_back(static_cast<int>(i));
            if (found.empty())
                for (size_t i = 0; i < modules_.size(); ++i)
                    if (modules_[i].layer == name) found.push_back(static_cast<int>(i));
            if (found.empty()) {
                m.outside.push_back(name);
                continue;
            }
            // Several matches are fine only for a layer name: "engine" is meant to bring in every
            // engine module.
            if (found.size() > 1 && modules_[found[0]].layer != name)
                errors_.push_back(m.row.folder + ": \"" + name + "\" names more than one module");
            for (int dep : found) {
                // Also met when a module names its own layer, since the layer includes the module
                // itself.
                if (&modules_[dep] == &m)
                    errors_.push_back(m.row.folder + ": stands on itself");
                else
                    m.deps.insert(dep);
            }
        }
    }
}

void LayerGraph::CheckLayerOrder() {
    for (const Module& m : modules_) {
        const int rank = LayerRank(m.layer);
        for (int dep : m.deps) {
            const Module& d = modules_[dep];
            const int depRank = LayerRank(d.layer);
            const bool sdkOnEngineOnly = m.layer == "sdk" && d.layer != "engine";
            // Equal ranks pass, which lets src/mid stand on src/base, and bench on tests/support.
            if (depRank > rank || sdkOnEngineOnly)
                errors_.push_back(m.row.folder + " stands on " + d.row.folder +
                                  ": against the layer order");
        }
    }
}

// Walks depth first. Open marks modules on the current path, so meeting one again closes a cycle;
// Done marks those fully explored, which are not walked twice.
void LayerGraph::CheckCycles() {
    enum class Mark { None, Open, Done };
    std::vector<Mark> mark(modules_.size(), Mark::None);
    std::vector<int> path;
    std::function<void(int)> visit = [&](int m) {
        mark[m] = Mark::Open;
        path.push_back(m);
        for (int dep : modules_[m].deps) {
            if (mark[dep] == Mark::Open) {
                std::string cycle;
                bool on = false;
                for (int p : path) {
                    // Leaves out the modules that led to the cycle: with path a, b, c and an arrow
                    // from c to b, the text is "b -> c -> b".
                    on = on || p == dep;
                    if (on) cycle += modules_[p].row.folder + " -> ";
                }
                errors_.push_back("cycle: " + cycle + modules_[dep].row.folder);
            } else if (mark[dep] == Mark::None) {
                visit(dep);
            }
        }
        path.pop_back();
        mark[m] = Mark::Done;
    };
    for (size_t i = 0; i < modules_.size(); ++i)
        if (mark[i] == Mark::None) visit(static_cast<int>(i));
}

void LayerGraph::Close() {
    for (Module& m : modules_) {
        std::vector<int> todo(m.deps.begin(), m.deps.end());
        while (!todo.empty()) {
            const int d = todo.back();
            todo.pop_back();
            // Skipping modules already seen makes the loop end even when the tables hold a cycle.
            if (!m.below.insert(d).second) continue;
            todo.insert(todo.end(), modules_[d].deps.begin(), modules_[d].deps.end());
        }
    }
}

int LayerGraph::LongestFolderMatch(std::string_view path, bool sourceLayersOnly) const {
    int best = -1;
    for (size_t i = 0; i < modules_.size(); ++i) {
        const Module& m = modules_[i];
        if (sourceLayersOnly && (m.layer == "tests" || m.layer == "bench")) continue;
        if (!IsUnder(path, m.row.folder)) continue;
        // The longest folder wins, so a module nested in another's folder keeps its own files.
        if (best < 0 || m.row.folder.size() > modules_[best].row.folder.size())
            best = static_cast<int>(i);
    }
    return best;
}

Owner LayerGraph::OwnerOf(std::string_view path) const {
    const int own = LongestFolderMatch(path, false);
    if (path.substr(0, 6) == "tests/") {
        const int tested = LongestFolderMatch(path.substr(6), true);
        // The 6 restores the "tests/" cut off above, so that whole lengths are compared. For
        // tests/src/mid/X.cpp the row src/mid counts 13; a row for tests/src/mid itself would tie
        // and win.
        if (tested >= 0 &&
            (own < 0 || modules_[tested].row.folder.size() + 6 > modules_[own].row.folder.size()))
            return {tested, true};
    }
    return {own, false};
}

bool LayerGraph::AtOrBelow(int m, int base) const {
    return m == base || modules_[base].below.count(m) > 0;
}

// Rights follow the tables downwards, from a module to all it reaches. Files in a module's tests
// are closed to everything but test code, and bench does not count as such.
bool LayerGraph::MaySee(Owner from, Owner to) const {
    if (from.module < 0 || to.module < 0) return false;
    if (from == to) return true;
    const bool fromTestTree = from.tests || modules_[from.module].layer == "tests";
    if (to.tests) {
        // A test may use the test helpers of what it tests or stands on.
        return fromTestTree && AtOrBelow(to.module, from.module);
    }
    if (AtOrBelow(to.module, from.module)) return true;
    // The tests of a module also stand on the shared test helpers.
    const int support = TestSupport();
    // Needed because the rows of source modules do not name tests/support. What the helpers stand
    // on is opened to the tests too.
    return from.tests && support >= 0 && AtOrBelow(to.module, support);
}

int LayerGraph::ByTarget(std::string_view target) const {
    // The first matching row wins, in table order.
    for (size_t i = 0; i < modules_.size(); ++i)
        for (const std::string& pattern : modules_[i].row.targets)
            if (MatchesTarget(pattern, target)) return static_cast<int>(i);
    return -1;
}

int LayerGraph::ByFolder(std::string_view folder) const {
    for (size_t i = 0; i < modules_.size(); ++i)
        if (modules_[i].row.folder == folder) return static_cast<int>(i);
    return -1;
}

std::string LayerGraph::Describe(Owner owner) const {
    if (owner.module < 0) return "no module";
    const std::string& folder = modules_[owner.module].row.folder;
    return owner.tests ? "tests/" + folder : folder;
}

}  // namespace layer_check
