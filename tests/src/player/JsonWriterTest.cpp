#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "src/player/JsonWriter.h"

using namespace ropemaze;

namespace {

TEST(JsonWriterTest, StringsAreEscapedAtEveryPosition) {
    struct Case {
        std::string_view text;
        std::string_view written;
    };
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
    };
    for (const Case& c : cases) {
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
    w.Int(std::numeric_limits<int64_t>::min());
    w.Int(std::numeric_limits<int64_t>::max());
    w.Float(0.5f);
    w.Float(-1e-10f);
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

TEST(JsonWriterTest, AGivenBufferIsEmptiedBeforeWriting) {
    std::string buffer = "left over from an earlier text";
    JsonWriter w(std::move(buffer));
    w.BeginArray();
    w.Int(1);
    w.EndArray();
    EXPECT_EQ(w.Take(), "[\n  1\n]");
}

}  // namespace
