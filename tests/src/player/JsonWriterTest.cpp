/*
 * Checks JsonWriter against exact text, so a change in spacing, escaping or number form fails
 * here. The first test calls the static escaper alone, and the next drives the Begin, Key, value
 * and End calls through a whole tree before taking the finished text. IntArray has no expected
 * literal: its output is compared with the same numbers written through BeginArray, Int and
 * EndArray, so it leans on the tree test to pin down that form.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "src/player/JsonWriter.h"

using namespace ropemaze;

namespace {

TEST(JsonWriterTest, StringsAreEscapedAtEveryPosition) {
    struct Case {
        std::string_view text;
        std::string_view written;
    };
    // The NUL case passes its length of 1, since a view made from the pointer alone would stop at
    // the NUL and be empty. In 0123456789abcdef\x1f the first sixteen bytes need no escape and the
    // seventeenth does.
    const Case cases[] = {
        {"", R"("")"},
        {"plain name", R"("plain name")"},
        {"\"quoted\"", R"("\"quoted\"")"},
        {"a\\b", R"("a\\b")"},
        {"line\nbreak\r\ttab", R"("line\nbreak\r\ttab")"},
        {"\b\f", R"("\b\f")"},
        {std::string_view("\x01 mid \x1f", 7), R"("\u0001 mid \u001f")"},
        {std::string_view("\0", 1), R"("\u0000")"},
        {"\xc3\xa9t\xc3\xa9 \x7f", "\"\xc3\xa9t\xc3\xa9 \x7f\""},  // UTF-8 and DEL as they are
        // Either side of the lengths checked a word or two words at a time.
        {"0123456\n", R"("0123456\n")"},
        {"01234567\\", R"("01234567\\")"},
        {"0123456789abcdef", R"("0123456789abcdef")"},
        {"0123456789abcde\"", R"("0123456789abcde\"")"},
        {"0123456789abcdefg", R"("0123456789abcdefg")"},
        {"0123456789abcdef\x1f", R"("0123456789abcdef\u001f")"},
    };
    for (const Case& c : cases) {
        // The leading x has to survive: the escaped text, quotes included, is appended to what the
        // string already holds.
        std::string out = "x";
        JsonWriter::AppendEscaped(out, c.text);
        EXPECT_EQ(out, "x" + std::string(c.written)) << "for " << c.written;
    }
}

// Every call the writer has, nested, with empty containers at each depth.
TEST(JsonWriterTest, EveryKindOfValueHasItsExactText) {
    JsonWriter w;
    w.BeginObject();
    w.Key("empty object");
    w.BeginObject();
    w.EndObject();
    w.Key("empty array");
    w.BeginArray();
    w.EndArray();
    w.Key("key \"with\" \\ escapes\n");
    w.BeginArray();
    w.Null();
    w.Bool(true);
    w.Bool(false);
    w.Int(0);
    w.Int(-1);
    // The minimum has no positive counterpart in 64 bits, so it cannot simply be negated before
    // its digits are written.
    w.Int(std::numeric_limits<int64_t>::min());
    w.Int(std::numeric_limits<int64_t>::max());
    w.Float(0.5f);
    w.Float(-1e-10f);
    // JSON has no number for infinity, so it comes out as a quoted string.
    w.Float(std::numeric_limits<float>::infinity());
    w.String("");
    w.String("\xe2\x82\xac\t\x02");
    w.BeginObject();
    w.EndObject();
    w.BeginArray();
    w.BeginArray();
    w.EndArray();
    w.BeginObject();
    w.Key("");
    w.Int(3);
    w.EndObject();
    w.EndArray();
    w.EndArray();
    w.EndObject();
    EXPECT_EQ(w.Take(),
              R"json({
  "empty object": {},
  "empty array": [],
  "key \"with\" \\ escapes\n": [
    null,
    true,
    false,
    0,
    -1,
    -9223372036854775808,
    9223372036854775807,
    0.5,
    -1e-10,
    "Infinity",
    "",
)json"
              "    \"\xe2\x82\xac\\t\\u0002\",\n"
              R"json(    {},
    [
      [],
      {
        "": 3
      }
    ]
  ]
})json");
}

TEST(JsonWriterTest, AnIntArrayIsWrittenAsItsElementsOneByOne) {
    const std::vector<int32_t> arrays[] = {
        {},
        {0},
        {1, 0, 9, 10, -1, 123, std::numeric_limits<int32_t>::min(),
         std::numeric_limits<int32_t>::max()},
    };
    // At the top, after a key, and nested deep enough to need more indentation than a line
    // break's block holds.
    for (int depth : {0, 1, 9}) {
        for (const auto& values : arrays) {
            // Both writers get the same calls except for the array itself, so a stray comma, line
            // break or indent shows up as a difference.
            JsonWriter one, each;
            for (JsonWriter* w : {&one, &each}) {
                for (int d = 0; d < depth; ++d) {
                    w->BeginObject();
                    w->Key("k");
                }
                if (w == &one) {
                    w->IntArray(values);
                } else {
                    w->BeginArray();
                    for (int32_t v : values) w->Int(v);
                    w->EndArray();
                }
                for (int d = 0; d < depth; ++d) w->EndObject();
            }
            EXPECT_EQ(one.Text(), each.Text()) << "depth " << depth << ", " << values.size();
        }
    }
}

TEST(JsonWriterTest, AGivenBufferIsEmptiedBeforeWriting) {
    std::string buffer = "left over from an earlier text";
    JsonWriter w(std::move(buffer));
    w.BeginArray();
    w.Int(1);
    w.EndArray();
    EXPECT_EQ(w.Take(), "[\n  1\n]");
}

}  // namespace
