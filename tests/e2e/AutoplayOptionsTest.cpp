/*
 * Pins down how command-line words become AutoplayOptions: the values read, the defaults, and the
 * mistakes refused. The tests go through Parse, which gives either options or nothing plus an
 * error text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/autoplay/AutoplayOptions.h"

using ropemaze_app::ParseAutoplayArgs;
using ropemaze_app::PlayGoal;

namespace {

std::optional<ropemaze_app::AutoplayOptions> Parse(std::vector<std::string> args,
                                                   std::string& error) {
    return ParseAutoplayArgs(args, error);
}

// The --tour option is left out because it cannot be combined with --levels. The values differ
// from one another, so two mixed-up fields would show.
TEST(AutoplayOptionsTest, ReadsEveryOption) {
    std::string error;
    auto o = Parse(
        {"--data", "/tmp/d", "--levels", "3-17", "--play", "lose", "--screenshots", "shots",
         "--every", "30", "--report", "r.json", "--resources", "content", "--memory-bound", "70"},
        error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->firstLevel, 3);
    EXPECT_EQ(o->lastLevel, 17);
    EXPECT_EQ(o->play, PlayGoal::Lose);
    EXPECT_EQ(o->screenshotDir, "shots");
    EXPECT_EQ(o->every, 30);
    EXPECT_EQ(o->reportFile, "r.json");
    EXPECT_EQ(o->resources, "content");
    EXPECT_EQ(o->memoryBoundMb, 70);
}

// A single number stands for a range of one level, so 5 is both first and last. Here --levels
// comes before --data, the reverse of the test above, so the order must not matter.
TEST(AutoplayOptionsTest, DefaultsToWinningWithoutScreenshotsOrReport) {
    std::string error;
    auto o = Parse({"--levels", "5", "--data", "d"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->firstLevel, 5);
    EXPECT_EQ(o->lastLevel, 5);
    EXPECT_EQ(o->play, PlayGoal::Win);
    EXPECT_TRUE(o->screenshotDir.empty());
    EXPECT_TRUE(o->reportFile.empty());
    EXPECT_TRUE(o->resources.empty());
    // 0 stands for no bound given; the refusals below show that it cannot be typed in as one.
    EXPECT_EQ(o->memoryBoundMb, 0);
}

TEST(AutoplayOptionsTest, ATourNeedsNoLevels) {
    std::string error;
    auto o = Parse({"--data", "d", "--tour", "shots"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->tourDir, "shots");
}

// Each row is a command line and a piece of the message it must produce. The --levels rows cover a
// reversed range, a negative start, letters, an empty value, a missing end, trailing characters
// and a number too large for 32 bits; --screenshots and --every are refused when one comes without
// the other.
TEST(AutoplayOptionsTest, RefusesMistakesWithAReason) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{"--levels", "0-3"}, "--data is required"},
        {{"--data", "d"}, "--levels is required"},
        {{"--data", "d", "--levels", "4-2"}, "--levels wants"},
        {{"--data", "d", "--levels", "-1-2"}, "--levels wants"},
        {{"--data", "d", "--levels", "a-b"}, "--levels wants"},
        {{"--data", "d", "--levels", ""}, "--levels wants"},
        {{"--data", "d", "--levels", "2-"}, "--levels wants"},
        {{"--data", "d", "--levels", "2-3x"}, "--levels wants"},
        {{"--data", "d", "--levels", "0-99999999999"}, "--levels wants"},
        {{"--data", "d", "--levels", "0-3", "--play", "draw"}, "--play wants"},
        {{"--data", "d", "--levels", "0-3", "--screenshots", "s"}, "go together"},
        {{"--data", "d", "--levels", "0-3", "--every", "10"}, "go together"},
        {{"--data", "d", "--levels", "0-3", "--screenshots", "s", "--every", "0"}, "--every wants"},
        {{"--data", "d", "--levels", "0-3", "--screenshots", "s", "--every", "30f"},
         "--every wants"},
        {{"--data", "d", "--levels"}, "needs a value"},
        {{"--data", "d", "--levels", "0", "--fast"}, "unknown option --fast"},
        {{"--data", "d", "--tour", "t", "--levels", "0"}, "--tour plays no levels"},
        {{"--data", "d", "--levels", "0", "--memory-bound", "0"}, "--memory-bound wants"},
        {{"--data", "d", "--levels", "0", "--memory-bound", "70MB"}, "--memory-bound wants"},
        {{"--data", "d", "--tour", "t", "--memory-bound", "70"}, "--tour plays no levels"},
    };
    for (const auto& c : cases) {
        // Fresh for each row, so a message left by the row before cannot satisfy this one.
        std::string error;
        // EXPECT rather than ASSERT, so one failing row does not hide the rows after it.
        EXPECT_FALSE(Parse(c.args, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

}  // namespace
