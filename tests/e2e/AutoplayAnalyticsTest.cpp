// What a run of real levels leaves in the analytics file of its data folder.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/autoplay/AutoplayDriver.h"
#include "sdk/analytics/JsonLinesEventSink.h"
#include "tests/support/TestEngine.h"

using namespace ropemaze_app;

namespace {

// Plays levels 0 to 9 with winning as the goal, then reads the events back from the file.
TEST(AutoplayAnalyticsTest, TenWonLevelsLeaveOpenAppOnceThenAPlayAndAWinPerLevelInOrder) {
    AutoplayOptions options;
    options.dataDir = testing_support::MakeTempDir("autoplay-analytics");
    options.firstLevel = 0;
    options.lastLevel = 9;
    options.play = PlayGoal::Win;
    {
        // The driver lives in this block only, so it is destroyed before the file is read.
        AutoplayDriver driver(options);
        std::string error;
        ASSERT_TRUE(driver.Start(error)) << error;
        EXPECT_EQ(driver.Run().Wins(), 10);
    }
    // The level events, in the order they are in the file (advert and other events aside).
    std::vector<std::string> events;
    std::ifstream in(options.dataDir / sdk::analytics::JsonLinesEventSink::kFileName);
    ASSERT_TRUE(in.good());
    for (std::string line; std::getline(in, line);) {
        const auto e = nlohmann::json::parse(line);
        // The contains check comes before the lookup because e is const, and reading a missing key
        // of a const json object is undefined.
        if (e.value("service", "") != "analytics" || !e.contains("event")) continue;
        const std::string name = e["event"];
        // Lost levels are collected though none is expected, so one would show up as a mismatch.
        // The default for Level is a string, so a Level stored as a number would throw here.
        if (name == "open_app")
            events.push_back(name);
        else if (name == "play_level" || name == "win_level" || name == "lose_level")
            events.push_back(name + " " + e["params"].value("Level", "?"));
    }
    // The list comes to 21 entries: open_app once, then a play and a win for each level.
    std::vector<std::string> expected = {"open_app"};
    for (int level = 0; level <= 9; ++level) {
        expected.push_back("play_level " + std::to_string(level));
        expected.push_back("win_level " + std::to_string(level));
    }
    EXPECT_EQ(events, expected);
    // With an error code, remove_all reports file errors instead of throwing, so a failed clean-up
    // does not fail the test.
    std::error_code ec;
    std::filesystem::remove_all(options.dataDir, ec);
}

}  // namespace
