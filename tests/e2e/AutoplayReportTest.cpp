/*
 * Checks the text an autoplay report produces against hand-written outcomes, without playing a
 * level. One test builds a report record by record and compares its JSON and totals; the other
 * writes a report to disk and reads it back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/autoplay/AutoplayReport.h"
#include "tests/support/TestEngine.h"

using ropemaze_app::AutoplayReport;
using ropemaze_app::LevelOutcome;

namespace {

TEST(AutoplayReportTest, WritesOneRecordPerLevelAndTheTotals) {
    AutoplayReport r;
    // The last three strings are note, route and claimed; left empty, they must not appear in the
    // record at all. Seconds print with two decimals, so 18.0 becomes 18.00.
    r.levels.push_back({0, 0, "FindItemInMaze", "win", 2, 900, 18.0f, "", "", ""});
    EXPECT_EQ(
        r.ToJson(),
        "{\"levels\":[{\"level\":0,\"realIndex\":0,\"mode\":\"FindItemInMaze\",\"result\":\"win\","
        "\"coins\":2,\"frames\":900,\"seconds\":18.00}],\"wins\":1,\"losses\":0}\n");

    r.levels.push_back({7, 45, "MazeRunner", "lose", 0, 61, 1.22f, "", "level list", ""});
    r.levels.push_back({8, 8, "FindItemInMaze", "failed", 1, 10, 0.2f,
                        "hand stuck \"near\" cell 4\n", "next", ""});
    // Of the four records now held, two won and one lost; the failed one counts in neither total.
    r.levels.push_back({9, 9, "MazeRunner", "win", 0, 50, 1.0f, "", "next", "Dog Hazel"});
    const std::string json = r.ToJson();
    EXPECT_EQ(r.Wins(), 2);
    EXPECT_EQ(r.Losses(), 1);
    EXPECT_NE(json.find("\"realIndex\":45,\"mode\":\"MazeRunner\",\"result\":\"lose\""),
              std::string::npos);
    EXPECT_NE(json.find("\"seconds\":1.22,\"route\":\"level list\"}"), std::string::npos) << json;
    EXPECT_NE(json.find("\"note\":\"hand stuck \\\"near\\\" cell 4\\u000a\""), std::string::npos)
        << json;
    EXPECT_NE(json.find("\"route\":\"next\",\"claimed\":\"Dog Hazel\"}"), std::string::npos)
        << json;
    EXPECT_NE(json.find("\"wins\":2,\"losses\":1}"), std::string::npos);
}

TEST(AutoplayReportTest, WriteMakesTheFolderAndTheFileHoldsTheJson) {
    AutoplayReport r;
    r.levels.push_back({3, 3, "MazeRunner", "win", 4, 100, 2.0f, "", "", ""});
    // Neither "deep" nor the file exists yet, so Write has to create the folder first.
    const auto file = testing_support::MakeTempDir("autoplay-report") / "deep" / "report.json";
    ASSERT_TRUE(r.Write(file));
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), r.ToJson());
}

}  // namespace
