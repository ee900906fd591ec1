#pragma once
// Writes indented JSON text in the exact form of the save file: one member or element per
// line, two spaces per level, one space after each colon, "\n" line breaks, empty arrays and
// objects as [] and {}, no final line break. Members come out in the order they are written.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ropemaze {

class JsonWriter {
public:
    JsonWriter() = default;
    // Writes into `buffer` (emptied first), reusing its memory; Take() gives it back.
    explicit JsonWriter(std::string buffer) : out_(std::move(buffer)) { out_.clear(); }

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The name of the next member of the open object.
    void Key(std::string_view name);

    void Null();
    void Bool(bool v);
    void Int(int64_t v);
    // Shortest of 7 or 9 significant digits that reads back as the same float, always with
    // a point or an exponent; non-finite values as the strings "NaN", "Infinity", "-Infinity".
    void Float(float v);
    void String(std::string_view v);

    const std::string& Text() const { return out_; }
    std::string Take() { return std::move(out_); }

    static std::string FormatFloat(float v);
    static void AppendEscaped(std::string& out, std::string_view text);

private:
    struct Level {
        bool isObject;
        bool empty = true;
    };
    void BeforeValue();
    void Open(char bracket, bool isObject);
    void Close(char bracket);
    void NewLine();

    std::string out_;
    std::vector<Level> stack_;
    bool afterKey_ = false;
};

}  // namespace ropemaze
