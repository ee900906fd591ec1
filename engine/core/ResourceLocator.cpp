/*
 * Chooses the resources folder from the option, then the environment variable, then two places
 * relative to the executable. ForThisProcess gathers the inputs and Find decides from them and the
 * file system, returning either a root or an error text. An option or variable that is set is
 * final: if it names no folder, the search fails instead of quietly using another one.
 */
#include "engine/core/ResourceLocator.h"

#include <cstdlib>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The folder as an absolute path without links, or empty when it is not a folder. Resolving
// links matters: bin/resources in the build tree is a link, and tools that look beside the
// content (its sources sit next to it in the repository) need the real place.
fs::path ExistingFolder(const fs::path& dir) {
    // With an error_code, file system failures come back as an empty path instead of an exception.
    std::error_code ec;
    if (dir.empty() || !fs::is_directory(dir, ec)) return {};
    fs::path real = fs::canonical(dir, ec);
    return ec ? fs::path() : real;
}

std::string Quoted(const fs::path& p) {
    return "\"" + p.string() + "\"";
}

std::string Hint(const ResourceLocator::Inputs& in) {
    std::string variable = ResourceLocator::kEnvironmentVariable;
    return in.programTakesOption ? "name one with --resources DIR or " + variable
                                 : "name one with " + variable;
}

}  // namespace

ResourceLocator::Result ResourceLocator::Find(const Inputs& in) {
    Result r;
    if (!in.option.empty()) {
        r.root = ExistingFolder(in.option);
        if (r.root.empty())
            r.error = "no resources folder at " + Quoted(in.option) + " (--resources)";
        return r;
    }
    // A variable set to nothing counts as not set and falls through to the executable's folder.
    if (!in.environment.empty()) {
        r.root = ExistingFolder(in.environment);
        if (r.root.empty())
            r.error = "no resources folder at " + Quoted(in.environment) + " (" +
                      kEnvironmentVariable + ")";
        return r;
    }
    if (in.executableDir.empty()) {
        r.error = "no resources folder: the executable's folder is unknown; " + Hint(in);
        return r;
    }
    std::vector<fs::path> tried;
    for (const char* relative : {kBesideExecutable, kInstalled}) {
        // Tidies the path by its text alone, which also keeps the error message readable; links
        // are resolved in ExistingFolder.
        fs::path candidate = (in.executableDir / relative).lexically_normal();
        r.root = ExistingFolder(candidate);
        if (!r.root.empty()) return r;
        tried.push_back(candidate);
    }
    // Both candidates have failed by this point, so tried holds exactly two entries.
    r.error = "no resources folder: looked in " + Quoted(tried[0]) + " and " + Quoted(tried[1]) +
              "; " + Hint(in);
    return r;
}

ResourceLocator::Inputs ResourceLocator::ForThisProcess() {
    Inputs in;
    if (const char* env = std::getenv(kEnvironmentVariable)) in.environment = env;
    in.executableDir = ExecutableDir();
    return in;
}

ResourceLocator::Result ResourceLocator::Locate(const fs::path& option) {
    Inputs in = ForThisProcess();
    in.option = option;
    // Set even when the option is empty, so that the error's hint mentions --resources.
    in.programTakesOption = true;
    return Find(in);
}

ResourceLocator::Result ResourceLocator::Locate() {
    return Find(ForThisProcess());
}

fs::path ResourceLocator::ExecutableDir() {
    std::error_code ec;
    // On Linux this link names the running binary. Where it cannot be read the result is empty,
    // which Find reports as an unknown folder.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

}  // namespace engine
