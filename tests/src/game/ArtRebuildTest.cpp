// The pictures, figures and font in resources/ are exactly what content/art/make.sh makes from
// the sources: a picture edited by hand, or a source changed without re-running the script,
// shows up here as a file that differs.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/TestEngine.h"

namespace fs = std::filesystem;

namespace {

// Binary mode prevents newline translation, which would hide or invent differences. A file that
// cannot be opened yields an empty string, so existence has to be tested separately.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Only the shell's exit status matters: 0 means the command was found on the path.
bool HaveRenderer() {
    return std::system("command -v rsvg-convert >/dev/null 2>&1") == 0;
}

TEST(ArtRebuildTest, ContentScriptRemakesTheShippedFilesByteForByte) {
    if (!HaveRenderer())
        GTEST_SKIP()
            << "rsvg-convert (librsvg2-bin) is not installed: the art cannot be rebuilt here";
    if (!fs::exists("/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"))
        GTEST_SKIP() << "fonts-comfortaa is not installed: the interface font cannot be copied";

    // Made absolute first because a bare relative name such as "resources" has an empty
    // parent_path().
    const fs::path resources = fs::absolute(testing_support::ResourceRoot());
    const fs::path script = resources.parent_path() / "content" / "art" / "make.sh";
    ASSERT_TRUE(fs::exists(script)) << script;
    const fs::path out = testing_support::MakeTempDir("art-rebuild");
    // The quotes keep a path with spaces as one argument. Only standard output is discarded, so
    // the script's error messages still reach the test log.
    const std::string cmd = "bash '" + script.string() + "' '" + out.string() + "' >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    std::vector<std::string> made, differ;
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file()) continue;
        // The path below the output folder is also the path below resources/, so a/b.png is
        // compared with resources/a/b.png.
        const fs::path rel = fs::relative(entry.path(), out);
        made.push_back(rel.string());
        const fs::path shipped = resources / rel;
        // A file missing from resources/ counts as differing and is not read.
        if (!fs::exists(shipped) || ReadBytes(shipped) != ReadBytes(entry.path()))
            differ.push_back(rel.string());
    }
    fs::remove_all(out);
    // Without this check, an empty output folder would pass, as the loop would compare nothing.
    EXPECT_FALSE(made.empty()) << "the script made nothing";
    for (const auto& d : differ)
        ADD_FAILURE() << "resources/" << d << " is not what content/art makes";
}

}  // namespace
