#include <gtest/gtest.h>

#include "engine/core/Log.h"

using engine::Log;

namespace {
constexpr const char* kGreen = "\x1b[38;2;0;128;0m";
constexpr const char* kRed = "\x1b[38;2;255;0;0m";
constexpr const char* kDefault = "\x1b[39m";
}  // namespace

TEST(LogTerminal, MarkupBecomesTerminalColoursOrPlainText) {
    struct Case {
        const char* markup;
        std::string coloured;
        std::string plain;
    };
    const Case cases[] = {
        {"no markup", "no markup", "no markup"},
        {"<color=green>UserDataAutoSave OnEnable</color>",
         std::string(kGreen) + "UserDataAutoSave OnEnable" + kDefault, "UserDataAutoSave OnEnable"},
        // Nested tags: the inner colour, then the outer one again, then the default.
        {"a<color=green>b<color=#ff0000>c</color>d</color>e",
         std::string("a") + kGreen + "b" + kRed + "c" + kGreen + "d" + kDefault + "e", "abcde"},
        // A tag left open is closed at the end of the line, so the next line is not coloured.
        {"<color=red>open", std::string(kRed) + "open" + kDefault, "open"},
        // Style tags vanish; what is not a tag stays.
        {"<b>bold</b> a<b c <color=nope>x", "bold a<b c <color=nope>x", "bold a<b c <color=nope>x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Log::ForTerminal(c.markup, true), c.coloured) << c.markup;
        EXPECT_EQ(Log::ForTerminal(c.markup, false), c.plain) << c.markup;
    }
}

TEST(LogTerminal, CapturesKeepTheMarkupAsWritten) {
    engine::LogCapture capture;
    Log::Info("<color=green>saved</color>");
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text, "<color=green>saved</color>");
}
