/*
 * Reads the module tables out of a Markdown text, line by line, into rows with a folder, targets
 * and the names stood on. A header with the four expected titles opens a table, and the first line
 * that is no table row closes it. Names stay plain text here. A malformed row adds an error with
 * its line number and is left out, while the rest is still read.
 */
#include "tests/layers/LayerTables.h"

#include <algorithm>

namespace layer_check {

namespace {

std::string Trim(std::string_view text) {
    // The carriage return is included so that files with Windows line ends parse alike.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

std::string WithoutBackticks(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != '`') out += c;
    // Trims again, as removing the backticks can bare blanks that stood inside them.
    return Trim(out);
}

// The cells of "| a | b |" (the outer bars dropped); empty when the line is no table row.
std::vector<std::string> Cells(std::string_view line) {
    const std::string row = Trim(line);
    // The size test keeps a lone "|" from passing as both the first and the last bar.
    if (row.size() < 2 || row.front() != '|' || row.back() != '|') return {};
    std::vector<std::string> cells;
    size_t start = 1;
    for (size_t i = 1; i < row.size(); ++i) {
        if (row[i] != '|') continue;
        // Each bar ends a cell, the closing one included, so "| a | b |" gives "a" and "b" with no
        // empty cell after. An empty cell in between is kept, which keeps the columns in place.
        cells.push_back(Trim(std::string_view(row).substr(start, i - start)));
        start = i + 1;
    }
    return cells;
}

bool IsModuleHeader(const std::vector<std::string>& cells) {
    static const std::vector<std::string> kHeader = {"folder", "target", "stands on", "holds"};
    return cells == kHeader;
}

bool IsSeparator(const std::vector<std::string>& cells) {
    return !cells.empty() && std::all_of(cells.begin(), cells.end(), [](const std::string& c) {
        return !c.empty() && c.find_first_not_of("-:") == std::string::npos;
    });
}

}  // namespace

std::vector<std::string> SplitList(std::string_view cell) {
    std::vector<std::string> items;
    size_t start = 0;
    // An end without a comma sets start to size + 1, which stops the loop. "core, SDL2" gives two
    // items; empty items are dropped, so an empty cell gives an empty list.
    while (start <= cell.size()) {
        size_t comma = cell.find(',', start);
        if (comma == std::string_view::npos) comma = cell.size();
        std::string item = WithoutBackticks(cell.substr(start, comma - start));
        if (!item.empty()) items.push_back(std::move(item));
        start = comma + 1;
    }
    return items;
}

ParsedTables ParseModuleTables(std::string_view markdown) {
    ParsedTables out;
    int table = -1;
    bool inTable = false;
    int lineNo = 0;
    size_t pos = 0;
    while (pos < markdown.size()) {
        size_t end = markdown.find('\n', pos);
        if (end == std::string_view::npos) end = markdown.size();
        const std::string_view line = markdown.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        const std::vector<std::string> cells = Cells(line);
        if (cells.empty()) {
            inTable = false;
            continue;
        }
        if (IsModuleHeader(cells)) {
            inTable = true;
            // Tables count from 0 in the order of their headers; tables with other titles take no
            // number.
            ++table;
            continue;
        }
        // Rows of a table with other titles are passed over without an error.
        if (!inTable || IsSeparator(cells)) continue;
        if (cells.size() != 4) {
            out.errors.push_back("line " + std::to_string(lineNo) + ": a module row needs 4 cells");
            continue;
        }
        ModuleRow row;
        row.folder = WithoutBackticks(cells[0]);
        row.targets = SplitList(cells[1]);
        row.standsOn = SplitList(cells[2]);
        row.table = table;
        row.line = lineNo;
        if (row.folder.empty() || row.targets.empty()) {
            out.errors.push_back("line " + std::to_string(lineNo) +
                                 ": a module row needs a folder and a target");
            continue;
        }
        out.rows.push_back(std::move(row));
    }
    return out;
}

}  // namespace layer_check
