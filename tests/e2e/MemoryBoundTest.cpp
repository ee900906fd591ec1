/*
 * Checks the memory bound on canned numbers: first the parsing of a process status text, then the
 * verdict on a series of resident sizes and a final peak. Only one check reads the live process.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/autoplay/MemoryBound.h"

using ropemaze_app::MemoryBound;
using ropemaze_app::ResidentSize;

namespace {

TEST(MemoryBoundTest, ReadsTheResidentAndPeakLinesOfAStatusText) {
    // The text is in kB and the result in MB of 1024 kB, so 51200 gives 50 and 40960 gives 40.
    // VmPeak and VmRSSX are near misses that must not be taken for the wanted lines.
    const auto size = MemoryBound::Parse(
        "Name:\tropemaze-autoplay\nVmPeak:\t  900000 kB\nVmHWM:\t   51200 kB\n"
        "VmRSS:\t   40960 kB\nVmRSSX:\t1 kB\n");
    ASSERT_TRUE(size);
    EXPECT_DOUBLE_EQ(size->peakMb, 50);
    EXPECT_DOUBLE_EQ(size->residentMb, 40);
    // A missing line or an unreadable number yields no result rather than a partial one.
    EXPECT_FALSE(MemoryBound::Parse("VmHWM:\t51200 kB\n"));
    EXPECT_FALSE(MemoryBound::Parse("VmHWM:\tmany kB\nVmRSS:\t1 kB\n"));
    // This process has one.
    const auto now = MemoryBound::Now();
    ASSERT_TRUE(now);
    EXPECT_GT(now->residentMb, 0);
    EXPECT_GE(now->peakMb, now->residentMb);
}

TEST(MemoryBoundTest, FailsAPeakAboveTheBoundOrAResidentSizeThatLeavesItsBand) {
    struct Case {
        const char* what;
        std::vector<double> residentMb;  // after levels 0, 1, ...
        double peakMb;
        const char* says;  // empty: the bound holds
    };
    std::vector<double> flat(40, 30.0), rising, earlyGrowth(40, 30.0), dipping(40, 30.0);
    // Reaches 33.5 at level 27, which is 8.5 above the 25 of level 10.
    for (int i = 0; i < 40; ++i) rising.push_back(20 + 0.5 * i);
    // Levels 0 to 9 hold 10 to 19 before the jump to 30, which must not count.
    for (int i = 0; i < 10; ++i) earlyGrowth[i] = 10 + i;
    dipping[30] = 21.5;
    const Case cases[] = {
        {"flat", flat, 35, ""},
        {"growing before the tenth level only", earlyGrowth, 35, ""},
        {"a peak over the bound", flat, 70.5, "peaked at 70.5 MB"},
        {"rising a little each level", rising, 45, "after level 27"},
        {"falling out of the band", dipping, 35, "after level 30"},
    };
    for (const Case& c : cases) {
        MemoryBound bound(70);
        for (size_t level = 0; level < c.residentMb.size(); ++level)
            bound.AfterLevel(static_cast<int>(level), ResidentSize{c.residentMb[level], 0});
        const std::vector<std::string> problems = bound.Problems(ResidentSize{0, c.peakMb});
        if (std::string(c.says).empty()) {
            // The message is evaluated only on failure, so front() never meets an empty list.
            EXPECT_TRUE(problems.empty()) << c.what << ": " << problems.front();
        } else {
            ASSERT_EQ(problems.size(), 1u) << c.what;
            EXPECT_NE(problems[0].find(c.says), std::string::npos) << c.what << ": " << problems[0];
        }
    }
}

}  // namespace
