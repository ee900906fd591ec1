/*
 * Checks the conversions between an enum, its names and its values, which work from a member list
 * written by hand for each enum.
 */
#include <gtest/gtest.h>

#include "src/foundation/EnumUtil.h"

namespace {

// Values out of order and negative, to show the helpers follow declaration order.
enum class Shape : int { None = -1, Square = 4, Circle = 0, Star = 9 };

}  // namespace

// Specialises a template of another namespace, so it stands outside the unnamed one, and before
// the first use. Its order is the order the helpers return.
template <>
struct ropemaze::EnumMembers<Shape> {
    static constexpr EnumMember<Shape> kList[] = {{"None", Shape::None},
                                                  {"Square", Shape::Square},
                                                  {"Circle", Shape::Circle},
                                                  {"Star", Shape::Star}};
};

namespace {

using ropemaze::EnumUtil;

TEST(EnumUtilTest, ListsNamesAndValuesInDeclarationOrder) {
    EXPECT_EQ(EnumUtil::FromEnumToStringArray<Shape>(),
              (std::vector<std::string>{"None", "Square", "Circle", "Star"}));
    EXPECT_EQ(EnumUtil::FromEnumToArray<Shape>(),
              (std::vector<Shape>{Shape::None, Shape::Square, Shape::Circle, Shape::Star}));
}

TEST(EnumUtilTest, ToEnumMatchesExactNamesElseGivesTheDefault) {
    struct Case {
        const char* text;
        Shape expected;
    };
    // Different case, a trailing space and a value written as a number ("4" is Square) do not
    // match. No case names Star itself, so Star means the default was used.
    const Case cases[] = {
        {"Circle", Shape::Circle}, {"None", Shape::None},    {"circle", Shape::Star},
        {"", Shape::Star},         {"Circle ", Shape::Star}, {"4", Shape::Star},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EnumUtil::ToEnum(c.text, Shape::Star), c.expected) << c.text;
}

}  // namespace
