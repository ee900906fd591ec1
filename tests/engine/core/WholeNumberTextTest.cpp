/*
 * Checks that text is read as a whole number only if all of it is one and it fits the target type,
 * and that a refused text leaves the target untouched.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/WholeNumberText.h"

namespace {

struct Case {
    std::string_view text;
    std::optional<int> number;  // none: refused
};

TEST(WholeNumberTextTest, OnlyAWholeTextThatIsANumberIsRead) {
    // 2147483647 is the largest 32-bit int; one more has to be refused, not wrapped to a negative
    // number.
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"-7", -7},
        {"007", 7},
        {"2147483647", 2147483647},
        {"", std::nullopt},
        {"12abc", std::nullopt},
        {" 12", std::nullopt},
        {"12 ", std::nullopt},
        {"+12", std::nullopt},
        {"1.5", std::nullopt},
        {"-", std::nullopt},
        {"2147483648", std::nullopt},
        {"1,000", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No row holds 99, so an untouched value cannot be mistaken for a parsed one.
        int out = 99;
        EXPECT_EQ(engine::ParseWholeNumber(c.text, out), c.number.has_value());
        // A refused text leaves the number as it was, not half-read.
        EXPECT_EQ(out, c.number.value_or(99));
    }
}

TEST(WholeNumberTextTest, TheRangeIsTheTargetTypes) {
    int64_t wide = 0;
    EXPECT_TRUE(engine::ParseWholeNumber("9000000000", wide));
    EXPECT_EQ(wide, 9000000000);
    unsigned char narrow = 1;
    // An 8-bit unsigned char ends at 255; a plain cast would turn 256 into 0 and -1 into 255.
    EXPECT_FALSE(engine::ParseWholeNumber("256", narrow));
    EXPECT_FALSE(engine::ParseWholeNumber("-1", narrow));
    EXPECT_EQ(narrow, 1);
}

}  // namespace
