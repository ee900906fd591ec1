#include <gtest/gtest.h>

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

TEST(JsonWriterTest, AGivenBufferIsEmptiedBeforeWriting) {
    std::string buffer = "left over from an earlier text";
    JsonWriter w(std::move(buffer));
    w.BeginArray();
    w.Int(1);
    w.EndArray();
    EXPECT_EQ(w.Take(), "[\n  1\n]");
}

}  // namespace
