#include "src/player/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/FloatText.h"

namespace ropemaze {

void JsonWriter::NewLine() {
    out_ += '\n';
    out_.append(stack_.size() * 2, ' ');
}

void JsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (stack_.empty()) return;
    // An array element: separated from the previous one and on its own line.
    Level& level = stack_.back();
    if (!level.empty) out_ += ',';
    level.empty = false;
    NewLine();
}

void JsonWriter::Key(std::string_view name) {
    Level& level = stack_.back();
    if (!level.empty) out_ += ',';
    level.empty = false;
    NewLine();
    AppendEscaped(out_, name);
    out_ += ": ";
    afterKey_ = true;
}

void JsonWriter::Open(char bracket, bool isObject) {
    BeforeValue();
    out_ += bracket;
    stack_.push_back({isObject});
}

void JsonWriter::Close(char bracket) {
    bool wasEmpty = stack_.back().empty;
    stack_.pop_back();
    if (!wasEmpty) NewLine();
    out_ += bracket;
}

void JsonWriter::BeginObject() {
    Open('{', true);
}
void JsonWriter::EndObject() {
    Close('}');
}
void JsonWriter::BeginArray() {
    Open('[', false);
}
void JsonWriter::EndArray() {
    Close(']');
}

void JsonWriter::Null() {
    BeforeValue();
    out_ += "null";
}

void JsonWriter::Bool(bool v) {
    BeforeValue();
    out_ += v ? "true" : "false";
}

void JsonWriter::Int(int64_t v) {
    BeforeValue();
    char buf[24];
    out_.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

void JsonWriter::Float(float v) {
    if (!std::isfinite(v)) {
        String(std::isnan(v) ? "NaN" : (v > 0 ? "Infinity" : "-Infinity"));
        return;
    }
    BeforeValue();
    out_ += FormatFloat(v);
}

void JsonWriter::String(std::string_view v) {
    BeforeValue();
    AppendEscaped(out_, v);
}

std::string JsonWriter::FormatFloat(float v) {
    // Seven digits, or nine when seven do not read back as the same float (as "%.7g" and
    // "%.9g" print them, but without the C library's locale-aware formatting, which is most
    // of a large profile's writing time).
#if defined(__cpp_lib_to_chars)
    char buf[32];
    auto print = [&](int digits) {
        return std::string(
            buf, std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digits).ptr);
    };
    std::string text = print(7);
    float back = 0;
    std::from_chars(text.data(), text.data() + text.size(), back);
    if (back != v) text = print(9);
#else
    // Standard libraries without floating-point to_chars (the browser build's) print the
    // same text through the engine's locale-proof formatting.
    std::string text = engine::FloatTextWithDigits(v, 7);
    float back = 0;
    engine::ParseFloatText(text, back);
    if (back != v) text = engine::FloatTextWithDigits(v, 9);
#endif
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

void JsonWriter::AppendEscaped(std::string& out, std::string_view text) {
    out += '"';
    // Runs of characters that need no escape are copied whole: most text has none.
    size_t run = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20) continue;
        out.append(text.substr(run, i - run));
        run = i + 1;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default: {
                char esc[8];
                std::snprintf(esc, sizeof esc, "\\u%04x", static_cast<unsigned>(c));
                out += esc;
            }
        }
    }
    out.append(text.substr(run));
    out += '"';
}

}  // namespace ropemaze
