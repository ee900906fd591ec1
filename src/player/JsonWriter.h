#pragma once
// Writes indented JSON text in the exact form of the save file: one member or element per
// line, two spaces per level, one space after each colon, "\n" line breaks, empty arrays and
// objects as [] and {}, no final line break. Members come out in the order they are written.
//
// The text goes straight into one buffer through a pointer, each value making room once for
// its longest form: a large profile is several thousand short values, and appending them a
// character or a small string at a time cost more than compressing the text afterwards.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ropemaze {

class JsonWriter {
public:
    JsonWriter() = default;
    // Writes into `buffer`, reusing its memory (the text of an earlier save is overwritten,
    // so its size needs no clearing); Take() gives it back holding the text.
    explicit JsonWriter(std::string buffer);

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    // The name of the next member of the open object.
    void Key(std::string_view name);

    void Null();
    void Bool(bool v);
    void Int(int64_t v);
    // Shortest of 7 or 9 significant digits that reads back as the same float, always with
    // a point or an exponent; non-finite values as the strings "NaN", "Infinity", "-Infinity".
    void Float(float v);
    void String(std::string_view v);
    // An array of these integers: the same text as BeginArray, Int for each, EndArray, in one
    // pass (a profile's coin lists are most of its values).
    void IntArray(std::span<const int32_t> values);

    std::string_view Text() const { return {out_.data(), size_}; }
    std::string Take();

    static std::string FormatFloat(float v);
    static void AppendEscaped(std::string& out, std::string_view text);

private:
    // An open array or object: whether anything is in it yet.
    struct Level {
        bool empty = true;
    };
    // Room for `bytes` more after the current end, past any bytes a write may spill.
    char* Room(size_t bytes) {
        if (out_.size() - size_ < bytes + kSpill) Grow(bytes + kSpill);
        return out_.data() + size_;
    }
    void Grow(size_t bytes);
    void Advance(const char* end) { size_ = static_cast<size_t>(end - out_.data()); }
    // Writes what comes before a value (the element's separator and line) into room for
    // itself and `valueBytes` more; returns where the value goes.
    char* BeforeValue(size_t valueBytes);
    char* NewLine(char* p) const;
    void Open(char bracket);
    void Close(char bracket);

    // Writes may store this many bytes past their end (whole blocks of indentation).
    static constexpr size_t kSpill = 16;

    std::string out_;  // all of it is room; the text is its first size_ bytes
    size_t size_ = 0;
    std::vector<Level> stack_;
    bool afterKey_ = false;
};

}  // namespace ropemaze
