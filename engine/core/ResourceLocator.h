#pragma once
// Finds the content folder (the resource root) so that the game, its tools, the tests and the
// benchmarks run from any working folder. The first of these wins:
//   1. a folder named on the command line (--resources DIR),
//   2. the ROPEMAZE_RESOURCES environment variable,
//   3. "resources" beside the executable: in the build tree bin/resources links to the
//      source tree's content,
//   4. the installed data folder: <prefix>/share/ropemaze/resources for <prefix>/bin/<exe>.
// A folder that is named (1 or 2) but missing is an error rather than a reason to look
// further: a mistyped path must not quietly run other content.

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class ResourceLocator {
public:
    static constexpr const char* kEnvironmentVariable = "ROPEMAZE_RESOURCES";
    // Where each search step looks, relative to the executable's folder.
    static constexpr const char* kBesideExecutable = "resources";
    static constexpr const char* kInstalled = "../share/ropemaze/resources";

    // What one search looks at; empty members take no part.
    struct Inputs {
        std::filesystem::path option;         // the command line's folder
        bool programTakesOption = false;      // the error's hint names --resources
        std::string environment;              // the environment variable's value
        std::filesystem::path executableDir;  // the folder of the running executable
    };

    struct Result {
        std::filesystem::path root;  // the folder found, absolute and without links; empty if none
        std::string error;           // one line naming where the search looked
        explicit operator bool() const { return !root.empty(); }
    };

    // Runs the search over the given inputs (no process state is read: tests drive this).
    static Result Find(const Inputs& inputs);
    // The environment variable and the executable's folder of this process.
    static Inputs ForThisProcess();
    // The search for a program that takes --resources DIR (`option`, empty when not given).
    static Result Locate(const std::filesystem::path& option);
    // The search for a program without that option (tests, benchmarks, an engine made
    // without a root).
    static Result Locate();

    // The running executable's folder (through /proc/self/exe); empty when it cannot be read.
    static std::filesystem::path ExecutableDir();
};

}  // namespace engine
