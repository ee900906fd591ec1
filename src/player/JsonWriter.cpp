#include "src/player/JsonWriter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

#include "src/player/JsonFloat.h"

namespace ropemaze {

namespace {

// For each byte, the letter written after a backslash to escape it ('u' for the \u00XX
// form), or 0 for a byte written as it is: UTF-8 and DEL pass through.
constexpr std::array<char, 256> kEscapes = [] {
    std::array<char, 256> e{};
    for (int c = 0; c < 0x20; ++c) e[c] = 'u';
    e['"'] = '"';
    e['\\'] = '\\';
    e['\n'] = 'n';
    e['\r'] = 'r';
    e['\t'] = 't';
    e['\b'] = 'b';
    e['\f'] = 'f';
    return e;
}();

// The longest an escaped byte becomes: \u00XX.
constexpr size_t kMostPerEscapedByte = 6;

// Whether any of the eight bytes in `word` is a quote, a backslash or a control byte. Exact
// for the word as a whole (which byte it is may be misreported, which nothing needs).
bool AnyNeedsEscape(uint64_t word) {
    constexpr uint64_t kOnes = 0x0101010101010101u;
    constexpr uint64_t kHighs = 0x8080808080808080u;
    auto anyBelow = [](uint64_t w, uint64_t n) { return (w - kOnes * n) & ~w & kHighs; };
    return anyBelow(word, 0x20) | anyBelow(word ^ (kOnes * '"'), 1) |
           anyBelow(word ^ (kOnes * '\\'), 1);
}

// Text up to this long is checked and copied in one go; writing it may store this many bytes
// after the opening quote whatever its length.
constexpr size_t kShortText = 16;

// `text` after its opening quote, from the start: words while no byte needs an escape, then
// byte by byte.
char* WriteEscapedLong(char* p, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    const char* s = text.data();
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, s + i, 8);
        if (AnyNeedsEscape(word)) break;
        std::memcpy(p, &word, 8);
        p += 8;
    }
    for (; i < text.size(); ++i) {
        char c = s[i];
        char escape = kEscapes[static_cast<unsigned char>(c)];
        if (!escape) {
            *p++ = c;
            continue;
        }
        *p++ = '\\';
        *p++ = escape;
        if (escape == 'u') {
            *p++ = '0';
            *p++ = '0';
            *p++ = kHex[static_cast<unsigned char>(c) >> 4];
            *p++ = kHex[static_cast<unsigned char>(c) & 15];
        }
    }
    *p++ = '"';
    return p;
}

inline char* WriteEscaped(char* p, std::string_view text) {
    *p++ = '"';
    if (text.size() <= kShortText) {
        // Short text, as most names are: two words padded with a letter, checked and stored
        // whole (the room has space past the end), only the text's own bytes kept.
        uint64_t words[2] = {0x6161616161616161u, 0x6161616161616161u};
        std::memcpy(words, text.data(), text.size());
        if (!AnyNeedsEscape(words[0]) && !AnyNeedsEscape(words[1])) {
            std::memcpy(p, words, kShortText);
            p += text.size();
            *p++ = '"';
            return p;
        }
    }
    return WriteEscapedLong(p, text);
}

size_t MostEscaped(std::string_view text) {
    return text.size() * kMostPerEscapedByte + 2;
}

// A line break and this many spaces at most are written as one block.
constexpr char kLineBreakAndIndent[] = "\n               ";
static_assert(sizeof kLineBreakAndIndent - 1 == 16);

}  // namespace

// The earlier text in the buffer is room to overwrite; it needs no clearing.
JsonWriter::JsonWriter(std::string buffer) : out_(std::move(buffer)) {}

std::string JsonWriter::Take() {
    out_.resize(size_);
    size_ = 0;
    return std::move(out_);
}

void JsonWriter::Grow(size_t bytes) {
    // Within the memory the buffer already has, only a little more is taken (and cleared) at
    // a time: a text about as long as the last one then clears almost nothing.
    constexpr size_t kStep = 4096;
    size_t need = size_ + bytes;
    if (need <= out_.capacity())
        out_.resize(std::min(out_.capacity(), need + kStep));
    else
        out_.resize(std::max(need + kStep, out_.capacity() * 2));
}

char* JsonWriter::NewLine(char* p) const {
    size_t indent = stack_.size() * 2;
    if (indent < sizeof kLineBreakAndIndent - 1) {
        std::memcpy(p, kLineBreakAndIndent, sizeof kLineBreakAndIndent - 1);
        return p + 1 + indent;
    }
    *p++ = '\n';
    std::memset(p, ' ', indent);
    return p + indent;
}

char* JsonWriter::BeforeValue(size_t valueBytes) {
    // A comma, the line break and the indentation at most.
    char* p = Room(valueBytes + 2 + stack_.size() * 2);
    if (afterKey_) {
        afterKey_ = false;
        return p;
    }
    if (stack_.empty()) return p;
    // An array element: separated from the previous one and on its own line.
    Level& level = stack_.back();
    if (!level.empty) *p++ = ',';
    level.empty = false;
    return NewLine(p);
}

void JsonWriter::Key(std::string_view name) {
    char* p = Room(MostEscaped(name) + 4 + stack_.size() * 2);
    Level& level = stack_.back();
    if (!level.empty) *p++ = ',';
    level.empty = false;
    p = NewLine(p);
    p = WriteEscaped(p, name);
    *p++ = ':';
    *p++ = ' ';
    Advance(p);
    afterKey_ = true;
}

void JsonWriter::Open(char bracket) {
    char* p = BeforeValue(1);
    *p++ = bracket;
    Advance(p);
    stack_.push_back({});
}

void JsonWriter::Close(char bracket) {
    bool wasEmpty = stack_.back().empty;
    stack_.pop_back();
    char* p = Room(2 + stack_.size() * 2);
    if (!wasEmpty) p = NewLine(p);
    *p++ = bracket;
    Advance(p);
}

void JsonWriter::Null() {
    char* p = BeforeValue(4);
    std::memcpy(p, "null", 4);
    Advance(p + 4);
}

void JsonWriter::Bool(bool v) {
    char* p = BeforeValue(5);
    if (v) {
        std::memcpy(p, "true", 4);
        Advance(p + 4);
    } else {
        std::memcpy(p, "false", 5);
        Advance(p + 5);
    }
}

void JsonWriter::Int(int64_t v) {
    constexpr size_t kMostIntBytes = 20;  // "-9223372036854775808"
    char* p = BeforeValue(kMostIntBytes);
    if (v >= 0 && v < 10) {  // most of a profile's numbers: flags and small counts
        *p = static_cast<char>('0' + v);
        Advance(p + 1);
        return;
    }
    Advance(std::to_chars(p, p + kMostIntBytes, v).ptr);
}

void JsonWriter::Float(float v) {
    if (!std::isfinite(v)) {
        String(std::isnan(v) ? "NaN" : (v > 0 ? "Infinity" : "-Infinity"));
        return;
    }
    Advance(JsonFloat::Write(BeforeValue(JsonFloat::kMostBytes), v));
}

void JsonWriter::String(std::string_view v) {
    Advance(WriteEscaped(BeforeValue(MostEscaped(v)), v));
}

void JsonWriter::IntArray(std::span<const int32_t> values) {
    BeginArray();
    if (!values.empty()) {
        constexpr size_t kMostIntBytes = 11;  // "-2147483648"
        size_t indent = stack_.size() * 2;
        char* p = Room(values.size() * (2 + indent + kMostIntBytes));
        for (size_t i = 0; i < values.size(); ++i) {
            if (i) *p++ = ',';
            p = NewLine(p);
            int32_t v = values[i];
            if (v >= 0 && v < 10)
                *p++ = static_cast<char>('0' + v);
            else
                p = std::to_chars(p, p + kMostIntBytes, v).ptr;
        }
        Advance(p);
        stack_.back().empty = false;
    }
    EndArray();
}

std::string JsonWriter::FormatFloat(float v) {
    char buf[JsonFloat::kMostBytes];
    return {buf, JsonFloat::Write(buf, v)};
}

void JsonWriter::AppendEscaped(std::string& out, std::string_view text) {
    size_t start = out.size();
    out.resize(start + MostEscaped(text) + kShortText);
    out.resize(static_cast<size_t>(WriteEscaped(out.data() + start, text) - out.data()));
}

}  // namespace ropemaze
