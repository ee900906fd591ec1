/*
 * Treats TavrinValue as text in both directions: constructing one turns the argument into the
 * string held in Value, and converting it out parses that string again. The first test fixes how
 * each kind is written, the second how text is read back, including text that does not parse, and
 * the last the static converter, which gives the same texts.
 */
#include <gtest/gtest.h>

#include "src/foundation/TavrinValue.h"

using ropemaze::TavrinValue;
using ropemaze::TavrinValueTypeConverter;

namespace {

TEST(TavrinValueTest, BuildsTheTextOfEachKindOfValue) {
    EXPECT_EQ(TavrinValue("as is").Value, "as is");
    EXPECT_EQ(TavrinValue(1.5f).Value, "1.500");
    // A single float or double is rounded to three decimals, so 2.0 / 3 becomes 0.667 and the
    // remaining digits are lost to later reads.
    EXPECT_EQ(TavrinValue(2.0 / 3).Value, "0.667");
    EXPECT_EQ(TavrinValue(-42).Value, "-42");
    // Components are written without padding, unlike a lone float: 0.5f gives 0.5 here, not 0.500.
    EXPECT_EQ(TavrinValue(engine::Vector3{1, 0.5f, -2}).Value, "1;0.5;-2");
    EXPECT_EQ(TavrinValue(std::vector<float>{0.25f, 3}).Value, "0.25;3");
    EXPECT_EQ(TavrinValue(std::vector<int>{1, 2, 3}).Value, "1;2;3");
    EXPECT_EQ(TavrinValue(std::vector<std::string>{"a", "b"}).Value, "a;b");
    EXPECT_EQ(TavrinValue(7).ToString(), "7");
}

TEST(TavrinValueTest, ConvertsBackAndReadsUnreadableTextAsZero) {
    TavrinValue number = 2.25f;
    EXPECT_FLOAT_EQ(static_cast<float>(number), 2.25f);
    EXPECT_DOUBLE_EQ(static_cast<double>(TavrinValue("0.1")), 0.1);
    EXPECT_EQ(static_cast<int>(TavrinValue("12")), 12);
    // The whole text has to be an integer: 12.5 reads as 0, not as 12.
    EXPECT_EQ(static_cast<int>(TavrinValue("12.5")), 0);
    EXPECT_FLOAT_EQ(static_cast<float>(TavrinValue("x")), 0);

    engine::Vector3 v = TavrinValue(engine::Vector3{1, 0.5f, -2});
    EXPECT_EQ(v, (engine::Vector3{1, 0.5f, -2}));
    EXPECT_EQ(TavrinValue("3;4").ToVector3(), (engine::Vector3{3, 4, 0}));

    // An unreadable element becomes 0 in its place, so the list keeps its length and 3 stays at
    // index 2.
    std::vector<int> ints = TavrinValue("1;x;3");
    EXPECT_EQ(ints, (std::vector<int>{1, 0, 3}));
    std::vector<float> floats = TavrinValue(std::vector<float>{0.5f, 2});
    EXPECT_EQ(floats, (std::vector<float>{0.5f, 2}));
    std::vector<std::string> strings = TavrinValue("a;b");
    EXPECT_EQ(strings, (std::vector<std::string>{"a", "b"}));
    std::string text = TavrinValue(5);
    EXPECT_EQ(text, "5");
}

TEST(TavrinValueTest, ConverterTakesStringsFloatsAndIntegers) {
    EXPECT_EQ(TavrinValueTypeConverter::ConvertFrom(std::string("hi")).Value, "hi");
    EXPECT_EQ(TavrinValueTypeConverter::ConvertFrom(0.5f).Value, "0.500");
    EXPECT_EQ(TavrinValueTypeConverter::ConvertFrom(3).Value, "3");
    EXPECT_EQ(TavrinValueTypeConverter::ConvertToString(TavrinValue(3)), "3");
}

}  // namespace
