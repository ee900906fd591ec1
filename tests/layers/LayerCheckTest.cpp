/*
 * Tests the table parser, the module graph, the include scan and the comparison with a build
 * listing, all on one small set of module tables. The parser's rows feed the graph, and the later
 * tests ask that graph for owners and permissions. The include tests write real files into a
 * temporary tree, since the scan reads from disk. Tables of cases make one change each and expect
 * exactly the finding that change causes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "tests/layers/IncludeArrows.h"
#include "tests/layers/LayerGraph.h"
#include "tests/layers/LayerTables.h"
#include "tests/layers/TargetListing.h"

namespace fs = std::filesystem;
using namespace layer_check;

namespace {

// Three layers in miniature: two engine modules, three game modules stacked base -> mid -> top, an
// sdk stand-in, an executable and the shared test helpers.
constexpr const char* kDoc = R"(# Notes

| folder | target | stands on | holds |
|---|---|---|---|
| `engine/core` | `engine_core` | json | objects |
| `engine/render` | `engine_render` | core, SDL2 | drawing |

Some prose between the tables | with a bar.

| folder | target | stands on | holds |
|---|---|---|---|
| `sdk/ads` | `sdk_ads` | engine | adverts |
| `src/base` | `game_base` | engine | words |
| `src/mid` | `game_mid` | base, sdk_ads | middle |
| `src/top` | `game` | mid | the top |

| folder | target | stands on | holds |
|---|---|---|---|
| `app/play` | `play` | game | the game |
| `tests/support` | `test_support` | engine_core | helpers |
| `bench` | `bench_<name>` | game, test_support | benchmarks |
)";

// Fails the running test when the tables do not parse, but leaves the graph's own errors to the
// caller, because the cycle and layer order cases build faulty graphs on purpose.
LayerGraph Graph(const std::string& doc = kDoc) {
    ParsedTables tables = ParseModuleTables(doc);
    EXPECT_TRUE(tables.errors.empty());
    return LayerGraph(std::move(tables.rows));
}

// The prose line with a bar in it must not become a row, as it does not start with one. Rows are
// numbered through all tables, two, four and three of them, so index 4 is src/mid in the second
// table (table 1) and index 8 is bench in the third (table 2).
TEST(LayerTablesTest, ReadsEveryModuleTableAndNothingElse) {
    const ParsedTables tables = ParseModuleTables(kDoc);
    ASSERT_TRUE(tables.errors.empty());
    ASSERT_EQ(tables.rows.size(), 9u);
    const ModuleRow& mid = tables.rows[4];
    EXPECT_EQ(mid.folder, "src/mid");
    EXPECT_EQ(mid.targets, std::vector<std::string>{"game_mid"});
    EXPECT_EQ(mid.standsOn, (std::vector<std::string>{"base", "sdk_ads"}));
    EXPECT_EQ(mid.table, 1);
    EXPECT_EQ(tables.rows[8].table, 2);
}

// The tables use each way of resolving a name: "mid" is a short name in its own table, "game" in
// the third table is a target of src/top in the second, and "engine" is neither, so it means both
// engine modules.
TEST(LayerGraphTest, ResolvesNamesByTableThenTargetThenLayer) {
    const LayerGraph graph = Graph();
    ASSERT_TRUE(graph.Errors().empty()) << graph.Errors().front();
    const auto& modules = graph.Modules();
    const Owner top = graph.OwnerOf("src/top/T.cpp");
    const Owner core = graph.OwnerOf("engine/core/C.h");
    const Owner render = graph.OwnerOf("engine/render/R.h");
    EXPECT_TRUE(graph.MaySee(top, core));  // top -> mid -> base -> the engine layer
    EXPECT_TRUE(graph.MaySee(top, render));
    // Both modules are in one layer, but core's row does not name render, and sharing a layer
    // gives no access.
    EXPECT_FALSE(graph.MaySee(core, render));
    // Nothing in the tables is called "json", so it is kept as an outside library and is not an
    // error.
    EXPECT_EQ(modules[core.module].outside, std::vector<std::string>{"json"});
    EXPECT_EQ(graph.ByTarget("bench_frame"), graph.ByFolder("bench"));
    // Both paths start with tests/, but src/mid has no row of its own there, so the file belongs
    // to the tests of src/mid. The folder tests/support has a row and is a plain module.
    EXPECT_EQ(graph.OwnerOf("tests/src/mid/X.cpp"), (Owner{graph.ByFolder("src/mid"), true}));
    EXPECT_EQ(graph.OwnerOf("tests/support/S.h"), (Owner{graph.ByFolder("tests/support"), false}));
}

TEST(LayerGraphTest, ReportsCyclesAndArrowsAgainstTheLayerOrder) {
    // The names "x" and "y" match no module and become outside libraries, which keeps each case
    // down to the one error it is about. In the sdk_log case both modules have the same rank, so
    // only the rule that an sdk module stands on the engine alone can refuse it.
    const struct {
        const char* rows;
        const char* error;
    } cases[] = {
        {"| `src/a` | `a` | b | x |\n| `src/b` | `b` | a | x |\n",
         "cycle: src/a -> src/b -> src/a"},
        {"| `engine/core` | `core` | game | x |\n| `src/g` | `game` | x | x |\n",
         "engine/core stands on src/g: against the layer order"},
        {"| `sdk/ads` | `sdk_ads` | game | x |\n| `src/g` | `game` | x | x |\n",
         "sdk/ads stands on src/g: against the layer order"},
        {"| `sdk/ads` | `sdk_ads` | sdk_log | x |\n| `sdk/log` | `sdk_log` | x | "
         "x |\n",
         "sdk/ads stands on sdk/log: against the layer order"},
        {"| `lib/x` | `x` | y | z |\n", "lib/x: not inside a layer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        // The header must be exact, or the parser would take the rows for ordinary text and the
        // graph would be empty.
        const std::string doc =
            std::string("| folder | target | stands on | holds |\n|---|---|---|---|\n") + c.rows;
        const LayerGraph graph = Graph(doc);
        ASSERT_EQ(graph.Errors().size(), 1u);
        EXPECT_NE(graph.Errors()[0].find(c.error), std::string::npos) << graph.Errors()[0];
    }
}

// A repository tree in a temporary folder, with one file per module.
class IncludeArrowsTest : public testing::Test {
protected:
    // The random number in the folder name keeps test processes that run side by side out of each
    // other's trees. The files hold no includes, so a finding can only come from what a test
    // writes itself.
    IncludeArrowsTest()
        : root(fs::temp_directory_path() /
               ("layer-check-" + std::to_string(std::random_device{}()))) {
        for (const char* file :
             {"engine/core/C.h", "engine/render/R.h", "sdk/ads/Ads.h", "src/base/B.h",
              "src/mid/M.h", "src/top/T.h", "app/play/Main.cpp", "tests/support/S.h",
              "tests/src/base/BaseFixture.h", "tests/src/mid/MidFixture.h", "bench/frame.cpp"})
            Write(file, "#pragma once\n");
    }
    ~IncludeArrowsTest() override { fs::remove_all(root); }

    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before a scan reads it. Writing to an existing file replaces its text.
    void Write(const std::string& file, const std::string& text) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    }

    // The folder "misc" is left out of this list, and a test below relies on that.
    IncludeReport Check() {
        return CheckIncludes(graph, root, {"engine", "sdk", "src", "app", "tests", "bench"});
    }

    fs::path root;
    LayerGraph graph = Graph();
};

TEST_F(IncludeArrowsTest, JudgesEachIncludeAgainstTheTables) {
    // Each case is one including file, the path it includes and whether that must be refused. The
    // relative "../top/T.h" from src/mid resolves to src/top/T.h, so it is judged like the full
    // path. The helper in tests/support is refused to src/top but allowed to the tests of src/mid,
    // whose row does not name it either.
    const struct {
        const char* file;
        const char* include;
        bool against;
    } cases[] = {
        {"src/mid/X.cpp", "src/base/B.h", false},
        {"src/mid/X.cpp", "sdk/ads/Ads.h", false},
        {"src/top/X.cpp", "engine/render/R.h", false},
        {"src/base/X.h", "src/mid/M.h", true},      // a header no compiled file reaches
        {"engine/core/X.h", "src/base/B.h", true},  // the engine knows nothing of the game
        {"engine/core/X.h", "engine/render/R.h", true},
        {"sdk/ads/X.h", "src/base/B.h", true},
        {"src/mid/X.cpp", "../top/T.h", true},  // relative, past the include paths
        {"src/top/X.cpp", "tests/support/S.h", true},
        {"app/play/X.cpp", "src/top/T.h", false},
        {"tests/src/mid/XTest.cpp", "src/mid/M.h", false},
        {"tests/src/mid/XTest.cpp", "tests/src/base/BaseFixture.h", false},
        {"tests/src/mid/XTest.cpp", "tests/support/S.h", false},
        {"tests/src/mid/XTest.cpp", "src/top/T.h", true},
        {"tests/src/base/XTest.cpp", "tests/src/mid/MidFixture.h", true},
        {"bench/X.cpp", "tests/support/S.h", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " includes " + c.include);
        Write(c.file, std::string("#include <vector>\n#include \"") + c.include + "\"\n");
        const IncludeReport report = Check();
        EXPECT_TRUE(report.problems.empty()) << report.problems.front();
        EXPECT_EQ(report.against.size(), c.against ? 1u : 0u);
        if (c.against && !report.against.empty()) {
            EXPECT_EQ(report.against[0].rfind(std::string(c.file) + ":2: ", 0), 0u)
                << report.against[0];
        }
        // The file has to go before the next case, or its wrong include would be counted there
        // again.
        fs::remove(root / c.file);
    }
}

// The same include twice gives one arrow with a count of 2. The include of T.h stays within
// src/top and makes no arrow, and the missing file is a problem and not a wrong arrow.
TEST_F(IncludeArrowsTest, CountsArrowsAndReportsIncludesOfNoFile) {
    Write("src/top/A.cpp", "#include \"src/mid/M.h\"\n#include \"src/mid/M.h\"\n");
    // Spaces before and after the hash sign are valid C++, so the scan has to find this include as
    // well.
    Write("src/top/B.cpp", "  #  include \"src/gone.h\"\n#include \"src/top/T.h\"\n");
    Write("misc/Z.cpp",
          "#include \"src/top/T.h\"\n");  // outside the scanned folders
    const IncludeReport report = Check();
    const std::pair<Owner, Owner> arrow{graph.OwnerOf("src/top/A.cpp"),
                                        graph.OwnerOf("src/mid/M.h")};
    EXPECT_EQ(report.arrows.at(arrow), 2);
    EXPECT_EQ(report.arrows.size(), 1u);
    EXPECT_TRUE(report.against.empty());
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_EQ(report.problems[0], "src/top/B.cpp:1: \"src/gone.h\" names no file");
}

TEST(TargetListingTest, ReportsEveryDisagreementWithTheBuild) {
    // Each listing line holds a target, its folder and the targets it links, parted by tabs, with
    // semicolons between the links. The "engine" line has an empty folder: it stands for the whole
    // layer and has no row in the tables.
    const LayerGraph graph = Graph();
    // What a correct build of the tables lists; each case edits one line.
    const std::string good =
        "# comment\n"
        "engine_core\tengine/core\t\n"
        "engine_render\tengine/render\tengine_core\n"
        "engine\t\tengine_core;engine_render\n"
        "sdk_ads\tsdk/ads\tengine\n"
        "game_base\tsrc/base\tengine\n"
        "game_mid\tsrc/mid\tgame_base;sdk_ads\n"
        "game\tsrc/top\tgame_mid\n"
        "play\tapp/play\tgame;engine\n"
        "test_support\ttests/support\tengine_core\n"
        "bench_frame\tbench\tgame\n"
        "test_mid\ttests/src/mid\tgame_mid;test_support\n";
    // Comparing with an empty list, and not just asking whether it is empty, makes a failure print
    // the problems.
    EXPECT_EQ(CompareWithBuild(graph, ParseTargetListing(good)), std::vector<std::string>{});

    // Each case replaces one line of the good listing. When play links only the engine, it loses
    // all that it reached through game, so the message names sdk/ads, src/base, src/mid and
    // src/top but no engine module.
    const struct {
        const char* from;
        const char* to;
        const char* problem;
    } cases[] = {
        {"game_base\tsrc/base\tengine\n", "game_base\tsrc/base\tengine;sdk_ads\n",
         "game_base links sdk/ads, which the row of src/base does not stand on"},
        {"play\tapp/play\tgame;engine\n", "play\tapp/play\tengine\n",
         "the row of app/play stands on sdk/ads, src/base, src/mid, src/top, which its targets do "
         "not link"},
        {"play\tapp/play\tgame;engine\n", "", "app/play: the build has no target play"},
        {"bench_frame\tbench\tgame\n", "bench_frame\tbench\tgame\nstray\tsrc/stray\tgame\n",
         "stray (src/stray): no table row lists this target"},
        {"test_mid\ttests/src/mid\tgame_mid;test_support\n", "test_mid\ttests/src/mid\tgame\n",
         "test_mid (tests of src/mid) links src/top, which that module does not "
         "stand on"},
        {"test_mid\ttests/src/mid\tgame_mid;test_support\n", "test_mid\ttests/src/mid\tgame_base\n",
         "test_mid (tests of src/mid) does not link the module it tests"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        std::string listing = good;
        // The text to replace must stand in the good listing exactly, tabs and line end included.
        // Otherwise find returns npos and replace throws, so a change to the listing needs the
        // same change in the cases.
        listing.replace(listing.find(c.from), std::string(c.from).size(), c.to);
        const std::vector<std::string> problems =
            CompareWithBuild(graph, ParseTargetListing(listing));
        // One edit must give one problem; a second would mean the same mistake is reported twice.
        ASSERT_EQ(problems.size(), 1u) << testing::PrintToString(problems);
        EXPECT_EQ(problems[0], c.problem);
    }
}

}  // namespace
