#pragma once
// Reads the module tables of docs/ARCHITECTURE.md: every Markdown table whose header is "| folder |
// target | stands on | holds |". Each row is one module: the folder its code lives in, the build
// targets made from it, and the names of what it stands on.

#include <string>
#include <string_view>
#include <vector>

namespace layer_check {

struct ModuleRow {
    std::string folder;                 // relative to the repository, e.g. "src/rope"
    std::vector<std::string> targets;   // "game_rope"; "bench_<name>" stands for a family
    std::vector<std::string> standsOn;  // as written: "player", "engine", "Box2D"
    int table = 0;                      // which table of the document, from 0
    int line = 0;                       // the row's line in the document, from 1
};

struct ParsedTables {
    std::vector<ModuleRow> rows;
    std::vector<std::string> errors;  // malformed rows, with their line numbers
};

ParsedTables ParseModuleTables(std::string_view markdown);

// "a, `b` ,c" -> {"a", "b", "c"}: backticks and surrounding blanks removed, empty items dropped.
std::vector<std::string> SplitList(std::string_view cell);

}  // namespace layer_check
