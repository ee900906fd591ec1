/*
 * Parses colour markup into plain text plus one colour per remaining character, then checks
 * malformed tags and hex colours with alpha.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

using namespace engine;

namespace {

TEST(RichText, ColourTagsColourTheirTextAndVanish) {
    Color base{1, 1, 1, 0.5f};
    // Tags nest: closing the green one returns to red for "d", not to the base colour.
    RichText t = RichText::Parse("a<color=#ff0000>b<color=green>c</color>d</color>e", base);
    EXPECT_EQ(t.plain, "abcde");
    ASSERT_EQ(t.colours.size(), 5u);
    EXPECT_EQ(t.colours[0], base);
    EXPECT_EQ(t.colours[1], (Color{1, 0, 0, 0.5f})) << "the label's alpha still applies";
    EXPECT_EQ(t.colours[2], (Color{0, 0.5f, 0, 0.5f}));
    EXPECT_EQ(t.colours[3], (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(t.colours[4], base);
}

TEST(RichText, AnythingThatIsNotAKnownTagStaysText) {
    // Unknown names and malformed colour values stay as text, while bold and size tags and a stray
    // closing colour tag are dropped.
    struct Case {
        const char* markup;
        const char* plain;
    } cases[] = {
        {"a < b > c", "a < b > c"},           {"<colour=red>x", "<colour=red>x"},
        {"<color=#12>x", "<color=#12>x"},     {"<b>bold</b> <size=40>big</size>", "bold big"},
        {"</color>unbalanced", "unbalanced"}, {"open <", "open <"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RichText::Parse(c.markup, Color::White()).plain, c.plain) << c.markup;
    Color out;
    EXPECT_TRUE(ParseColour("#00ff0080", out));
    EXPECT_EQ(out, Color::Bytes(0, 255, 0, 128));
}

}  // namespace
