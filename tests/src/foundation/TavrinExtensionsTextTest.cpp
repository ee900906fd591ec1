/*
 * Checks the text helpers of TavrinExtensions: reading integers, joining and splitting lists, and
 * writing time spans, Roman numerals and short numbers. Several tests run a table of inputs and
 * expected results through one loop and name the failing input in the message. Only the label test
 * uses the engine fixture, because it creates a scene object.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "src/foundation/TavrinExtensions.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using ropemaze::TavrinExtensions;

namespace {

using TavrinExtensionsTextTest = testing_support::EngineTest;

TEST(TavrinExtensionsValues, ToIntReadsOnlyPlainIntegers) {
    // Text that is not entirely an integer, or does not fit an int, reads as 0, so a caller cannot
    // tell bad input from a real zero. Spaces around the number and a leading plus are accepted.
    // The smallest int is written as -2147483647 - 1 because 2147483648 on its own does not fit an
    // int.
    const std::pair<const char*, int> cases[] = {
        {"42", 42},
        {"", 0},
        {"1,000", 0},
        {"-7", -7},
        {"+8", 8},
        {" 12 ", 12},
        {"4.5", 0},
        {"abc", 0},
        {"12abc", 0},
        {"-", 0},
        {"2147483647", 2147483647},
        {"2147483648", 0},
        {"-2147483648", -2147483647 - 1},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(TavrinExtensions::ToInt(text), value) << text;
}

TEST(TavrinExtensionsValues, ListsJoinAndSplitOnSemicolons) {
    EXPECT_EQ(TavrinExtensions::ToStringLine(std::vector<int>{1, -2, 3}), "1;-2;3");
    EXPECT_EQ(TavrinExtensions::ToStringLine(std::vector<float>{0.5f, 2, 0.1f}), "0.5;2;0.1");
    EXPECT_EQ(TavrinExtensions::ToStringLine(std::vector<std::string>{"a", "b"}), "a;b");
    EXPECT_EQ(TavrinExtensions::ToStringLine(std::vector<int>{}), "");
    // The second argument is the value to leave out. Both zeros go, and so does x, in line with
    // ToInt reading it as 0.
    EXPECT_EQ(TavrinExtensions::ToListInt("1;0;3;0;x", 0), (std::vector<int>{1, 3}));
    EXPECT_EQ(TavrinExtensions::ToListFloat("0.5;2"), (std::vector<float>{0.5f, 2}));
    // An empty piece between two separators is kept, whereas a wholly empty line gives an empty
    // list, not one empty string.
    EXPECT_EQ(TavrinExtensions::ToListString("a;;b"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(TavrinExtensions::ToListInt("", 0).empty());
    EXPECT_TRUE(TavrinExtensions::ToListString("").empty());
}

TEST(TavrinExtensionsValues, TimeSpansReadByTheirLargestUnit) {
    const double d = 86400, h = 3600, m = 60;
    struct Case {
        double seconds;
        const char *dhms, *dhm, *read, *span, *spanHour;
    };
    // Each row starts at a smaller unit than the one before, which shows which formatters drop
    // leading units and which pad them with zeros. The 5.9 seconds show that fractions are cut,
    // not rounded.
    const Case cases[] = {
        {2 * d + 3 * h + 4 * m + 5, "2d 3h 4m 5s", "2D 3H 4M", "2:3:4:5", "2d 03:04:05",
         "2d 03:04:05"},
        {3 * h + 4 * m + 5.9, "3h 4m 5s", "3H 4M", "0:3:4:5", "03:04:05", "03:04:05"},
        {4 * m + 5, "4m 5s", "4M", "0:0:4:5", "04:05", "00:04:05"},
        {5, "5s", "0M", "0:0:0:5", "00:05", "00:00:05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(TavrinExtensions::ToStringReadDHMS(c.seconds), c.dhms);
        EXPECT_EQ(TavrinExtensions::ToStringReadDHM(c.seconds), c.dhm);
        EXPECT_EQ(TavrinExtensions::ToStringRead(c.seconds), c.read);
        EXPECT_EQ(TavrinExtensions::ShowTimeSpan(c.seconds, false), c.span);
        EXPECT_EQ(TavrinExtensions::ShowTimeSpan(c.seconds, true), c.spanHour);
    }
    // Days are folded into the hours: 24 + 2 = 26.
    EXPECT_EQ(TavrinExtensions::ShowTimeSpanHoursMinutesSeconds(d + 2 * h + 3 * m + 4), "26:03:04");
    EXPECT_EQ(TavrinExtensions::ShowTimeSpanHoursMinutes(d + 2 * h + 3 * m + 4), "26:03");
    // Hour 0 is written as 12 am, and hour 21 as 21 - 12 = 9 pm.
    EXPECT_EQ(TavrinExtensions::ShowTimeSpanHoursMinutesAMPM(0 * h + 5 * m), "12:05 am");
    EXPECT_EQ(TavrinExtensions::ShowTimeSpanHoursMinutesAMPM(21 * h + 5 * m), "09:05 pm");
    // 425.7 s is 7 * 60 + 5.7, with the fraction cut. The MSS form differs in leaving the minutes
    // unpadded.
    EXPECT_EQ(TavrinExtensions::ShowTimeMMSS(425.7), "07:05");
    EXPECT_EQ(TavrinExtensions::ShowTimeMSS(425.7), "7:05");
    // 3725 s is 62 * 60 + 5: with no hour part, the minutes run past 59.
    EXPECT_EQ(TavrinExtensions::ShowTimeMMSS(3725), "62:05");
}

TEST(TavrinExtensionsValues, RomanNumeralsShortNumbersAndLineBreaks) {
    EXPECT_EQ(TavrinExtensions::ToRoman(1), "I");
    EXPECT_EQ(TavrinExtensions::ToRoman(14), "XIV");
    EXPECT_EQ(TavrinExtensions::ToRoman(1994), "MCMXCIV");
    EXPECT_EQ(TavrinExtensions::ToRoman(3999), "MMMCMXCIX");
    // 0 and 4000 lie just outside the range of 1 to 3999 and give empty text.
    EXPECT_EQ(TavrinExtensions::ToRoman(0), "");
    EXPECT_EQ(TavrinExtensions::ToRoman(4000), "");

    // Digits are cut, not rounded, so 999999 stays 999.99K. Fractions below 1 show two decimals,
    // values from 1 to under 1000 none, and larger ones two and a suffix. After T the suffixes go
    // on as aa, ab for each further factor of 1000. 0.29 is a trap: in doubles 0.29 * 100 falls
    // just below 29, so plain cutting would give 0.28.
    const std::pair<double, const char*> shorts[] = {
        {0.256, "0.25"},    {0.29, "0.29"},     {0, "0"},
        {7.9, "7"},         {999.99, "999"},    {1000, "1.00K"},
        {1239, "1.23K"},    {45678, "45.67K"},  {999999, "999.99K"},
        {1234567, "1.23M"}, {2.5e9, "2.50B"},   {7.77e12, "7.77T"},
        {1e15, "1.00aa"},   {3.2e18, "3.20ab"}, {std::nan(""), "???"},
    };
    for (const auto& [value, text] : shorts)
        EXPECT_EQ(TavrinExtensions::ToShortString(value), text) << value;

    // The input holds a backslash followed by n as two characters, which become one line break. A
    // backslash before another letter stays.
    EXPECT_EQ(TavrinExtensions::Break("a\\nb\\n"), "a\nb\n");
    EXPECT_EQ(TavrinExtensions::Break("no\\break"), "no\\break");
}

TEST_F(TavrinExtensionsTextTest, SetTextWritesTheLabelAndSkipsAMissingOne) {
    auto& label = SceneObject::Create("label").AddComponent<Text>();
    TavrinExtensions::SetText(&label, "Level 3");
    EXPECT_EQ(label.GetText(), "Level 3");
    // Passes if the call returns: a null label has to be ignored.
    TavrinExtensions::SetText(nullptr, "ignored");
}

}  // namespace
