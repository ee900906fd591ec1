// The clips in resources/Audio are exactly what content/sound/make.sh makes from its recipes:
// a clip edited by hand, or a recipe changed without re-running the script, shows up here as
// a file that differs (or one the script no longer makes).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "tests/support/TestEngine.h"

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Relative paths of the files under root/Audio/{SFX,Music}.
std::set<std::string> ClipFiles(const fs::path& root) {
    std::set<std::string> files;
    for (const char* folder : {"Audio/SFX", "Audio/Music"}) {
        if (!fs::exists(root / folder)) continue;
        for (const auto& e : fs::recursive_directory_iterator(root / folder))
            if (e.is_regular_file()) files.insert(fs::relative(e.path(), root).string());
    }
    return files;
}

TEST(SoundRebuildTest, ContentScriptRemakesTheShippedClipsByteForByte) {
    if (std::system("command -v c++ >/dev/null 2>&1 && pkg-config --exists vorbisenc") != 0)
        GTEST_SKIP() << "no C++ compiler or libvorbis-dev: the sounds cannot be rebuilt here";

    const fs::path resources = fs::absolute(testing_support::ResourceRoot());
    const fs::path script = resources.parent_path() / "content" / "sound" / "make.sh";
    ASSERT_TRUE(fs::exists(script)) << script;
    const fs::path out = testing_support::MakeTempDir("sound-rebuild");
    const std::string cmd = "bash '" + script.string() + "' '" + out.string() + "' >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    const std::set<std::string> made = ClipFiles(out), shipped = ClipFiles(resources);
    EXPECT_FALSE(made.empty()) << "the script made nothing";
    for (const auto& rel : made)
        if (!shipped.count(rel) || ReadBytes(resources / rel) != ReadBytes(out / rel))
            ADD_FAILURE() << "resources/" << rel << " is not what content/sound makes";
    for (const auto& rel : shipped)
        if (!made.count(rel)) ADD_FAILURE() << "resources/" << rel << " has no recipe";
    fs::remove_all(out);
}

}  // namespace
