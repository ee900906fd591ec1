#pragma once
// The modules of the module tables and the arrows between them, as the tables write them.
//
// A "stands on" name is resolved as: a module of the same table by its short name (the last part of
// its folder: "core", "rope", "model"); else a module by one of its targets ("game_rope",
// "autoplay"); else a layer by name ("engine": every module under engine/); anything else is an
// outside library. A module sees what it stands on, transitively.
//
// Layers go engine -> sdk -> src -> app -> tests and bench: a module stands only on its own layer
// and those before it, and an sdk module on the engine alone.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tests/layers/LayerTables.h"

namespace layer_check {

struct Module {
    ModuleRow row;
    std::string shortName;             // "rope" for src/rope
    std::string layer;                 // "src"
    std::set<int> deps;                // modules it stands on directly
    std::set<int> below;               // ... and through them
    std::vector<std::string> outside;  // outside libraries it names
};

// Where a file belongs: a module's own folder, or the tests of a module (tests/<folder>, the test
// tree mirroring the source tree).
struct Owner {
    int module = -1;
    bool tests = false;
    bool operator==(const Owner&) const = default;
    bool operator<(const Owner& o) const {
        return module != o.module ? module < o.module : tests < o.tests;
    }
};

class LayerGraph {
public:
    explicit LayerGraph(std::vector<ModuleRow> rows);

    // Names resolved to nothing usable, cycles, arrows against the layer order.
    const std::vector<std::string>& Errors() const { return errors_; }
    const std::vector<Module>& Modules() const { return modules_; }

    // The owner of a file by its path in the repository, or module -1.
    Owner OwnerOf(std::string_view path) const;
    // Whether code of `from` may include a file of `to`.
    bool MaySee(Owner from, Owner to) const;
    // The module that builds `target` ("bench_<name>" rows build every "bench_..."), or -1.
    int ByTarget(std::string_view target) const;
    // The module of folder `folder` exactly, or -1.
    int ByFolder(std::string_view folder) const;
    // The module the shared test helpers live in (tests/support), or -1.
    int TestSupport() const { return ByFolder("tests/support"); }
    // "src/rope", or "tests/src/rope" for its tests.
    std::string Describe(Owner owner) const;

private:
    void Resolve();
    void CheckLayerOrder();
    void CheckCycles();
    void Close();
    // Whether module `m` is `base` or below it.
    bool AtOrBelow(int m, int base) const;
    // The module whose folder holds `path` most closely, or -1; tests/ and bench/ rows left out
    // when `sourceLayersOnly`.
    int LongestFolderMatch(std::string_view path, bool sourceLayersOnly) const;

    std::vector<Module> modules_;
    std::vector<std::string> errors_;
};

}  // namespace layer_check
