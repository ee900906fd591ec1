// The order in which the content folder is searched for, over a small tree that holds every
// kind of place at once: a folder named on the command line, one named by the environment, a
// build tree (bin/resources linking to the sources' content) and an installed prefix.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/ResourceLocator.h"
#include "tests/support/TestEngine.h"

namespace fs = std::filesystem;
using engine::ResourceLocator;

namespace {

class ResourceLocatorTest : public ::testing::Test {
protected:
    ResourceLocatorTest() : top(fs::canonical(testing_support::MakeTempDir("locator"))) {
        for (const char* dir :
             {"option", "env", "source/resources", "build/bin", "build/share/ropemaze/resources",
              "prefix/bin", "prefix/share/ropemaze/resources", "lone/bin"})
            fs::create_directories(top / dir);
        fs::create_directory_symlink(top / "source/resources", top / "build/bin/resources");
    }
    ~ResourceLocatorTest() override {
        std::error_code ec;
        fs::remove_all(top, ec);
    }

    const fs::path top;
};

TEST_F(ResourceLocatorTest, TakesTheFirstPlaceInOrder) {
    struct Case {
        const char* what;
        const char* option;
        const char* environment;
        const char* executableDir;
        const char* found;  // relative to the tree's top
    };
    const Case cases[] = {
        {"the command line comes first", "option", "env", "build/bin", "option"},
        {"then the environment", "", "env", "build/bin", "env"},
        // bin/resources is a link: the real folder is reported. It also wins over the
        // build tree's own share/ folder.
        {"then beside the executable", "", "", "build/bin", "source/resources"},
        {"then the installed data folder", "", "", "prefix/bin", "prefix/share/ropemaze/resources"},
    };
    for (const Case& c : cases) {
        ResourceLocator::Inputs in;
        if (*c.option) in.option = top / c.option;
        if (*c.environment) in.environment = (top / c.environment).string();
        in.executableDir = top / c.executableDir;
        const ResourceLocator::Result r = ResourceLocator::Find(in);
        EXPECT_EQ(r.root, top / c.found) << c.what << ": " << r.error;
        EXPECT_TRUE(r.error.empty()) << c.what;
    }
}

TEST_F(ResourceLocatorTest, ANamedFolderThatIsMissingIsAnErrorNotAFallBack) {
    ResourceLocator::Inputs in;
    in.executableDir = top / "build/bin";  // would be found, were the search to go on
    in.option = top / "typo";
    ResourceLocator::Result r = ResourceLocator::Find(in);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error, "no resources folder at \"" + (top / "typo").string() + "\" (--resources)");

    in.option.clear();
    in.environment = (top / "gone").string();
    r = ResourceLocator::Find(in);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error,
              "no resources folder at \"" + (top / "gone").string() + "\" (ROPEMAZE_RESOURCES)");
}

TEST_F(ResourceLocatorTest, NothingFoundNamesEveryPlaceItLookedInOneLine) {
    ResourceLocator::Inputs in;
    in.programTakesOption = true;
    in.executableDir = top / "lone/bin";
    ResourceLocator::Result r = ResourceLocator::Find(in);
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.root.empty());
    EXPECT_EQ(r.error, "no resources folder: looked in \"" + (top / "lone/bin/resources").string() +
                           "\" and \"" + (top / "lone/share/ropemaze/resources").string() +
                           "\"; name one with --resources DIR or ROPEMAZE_RESOURCES");

    // A program without the option (a test, a benchmark) is not told to use it.
    in.programTakesOption = false;
    r = ResourceLocator::Find(in);
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("; name one with ROPEMAZE_RESOURCES"), std::string::npos) << r.error;

    in.executableDir.clear();  // /proc/self/exe unreadable
    r = ResourceLocator::Find(in);
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("the executable's folder is unknown"), std::string::npos) << r.error;
}

TEST(ResourceLocatorProcessTest, ReadsTheRunningExecutablesFolder) {
    const fs::path dir = ResourceLocator::ExecutableDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_TRUE(dir.is_absolute());
    EXPECT_TRUE(fs::exists(dir / "test_engine_core")) << dir;
}

}  // namespace
