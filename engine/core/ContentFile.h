#pragma once
// Reading content JSON (templates, scenes, configuration assets, sprite and font metadata)
// within fixed bounds. Content comes from files a modder or a damaged install can change, so
// no file may crash the game or make it use unbounded time or memory: the size, the nesting
// and the number of values are capped before anything is built from them, and every number
// must be finite. A file that breaks a bound is refused with one message naming the file,
// where in it the problem is and what it is.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/ContentJson.h"

namespace engine {

struct ContentLimits {
    // The largest shipped content file is under 100 KiB.
    static constexpr std::uintmax_t kMaxFileBytes = 4u << 20;
    // Arrays and objects inside one another; shipped files go 16 deep.
    static constexpr int kMaxDepth = 64;
    // Values of any kind in one file (a shipped level has about 20,000).
    static constexpr std::size_t kMaxValues = 1u << 20;
    // Scene objects one template or scene file may make, copies of the templates it nests
    // included (a shipped level makes about 3,000).
    static constexpr std::size_t kMaxObjects = 50000;
};

// Parses `text`; false with `error` saying where ("at fields.mazeGameMargin") and why.
bool ParseContentJson(std::string_view text, Json& out, std::string& error);
// Reads and parses a JSON file; false with `error` naming the file when it cannot. Takes the
// document from a ContentPrefetch when one has read it ahead.
bool ReadJsonFile(const std::filesystem::path& file, Json& out, std::string& error);
// The same, always from the file (safe on any thread: it touches nothing shared).
bool ReadJsonFileNow(const std::filesystem::path& file, Json& out, std::string& error);
// The same checks as ParseContentJson and ReadJsonFile, with the same errors, without building
// the document: for reading many files only to know that they would load. Safe to call from
// any thread (it touches nothing shared).
bool CheckContentJson(std::string_view text, std::string& error);
bool CheckJsonFile(const std::filesystem::path& file, std::string& error);

}  // namespace engine
