/*
 * Keeps numbers, vectors and lists as text in Value and parses that text again at each conversion.
 * The constructors write the text, with lists and vectors joined by ";" through TavrinExtensions,
 * and the operators and ToVector3 read it back. The text carries no type, so a value written as
 * one type can be read as another; numbers that do not parse read as 0.
 */
#include "src/foundation/TavrinValue.h"

#include <cstdio>

#include "engine/core/FloatText.h"
#include "src/foundation/TavrinExtensions.h"

namespace ropemaze {

namespace {

// Single numbers keep three decimals, so 0.0004 is stored as "0.000" and reads back as 0.
std::string Fixed3(double v) {
    char buffer[64];
    int n = std::snprintf(buffer, sizeof buffer, "%.3f", v);
    return n > 0 ? std::string(buffer, std::min<size_t>(n, sizeof buffer - 1)) : std::string();
}

// The number the whole text spells (surrounding spaces allowed), else 0.
double ParseDouble(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double v = 0;
    return engine::ParseFloatText(text, v) ? v : 0.0;
}

// A list of one has no separator, so a component gets the same text as an entry of a float list.
std::string Shortest(float v) {
    return TavrinExtensions::ToStringLine(std::vector<float>{v});
}

}  // namespace

TavrinValue::TavrinValue(float value) : Value(Fixed3(value)) {}
TavrinValue::TavrinValue(double value) : Value(Fixed3(value)) {}
TavrinValue::TavrinValue(int value) : Value(std::to_string(value)) {}
// Components keep their shortest text instead of three decimals, in the x;y;z order that ToVector3
// reads.
TavrinValue::TavrinValue(engine::Vector3 value)
    : Value(Shortest(value.x) + ";" + Shortest(value.y) + ";" + Shortest(value.z)) {}
TavrinValue::TavrinValue(const std::vector<float>& values)
    : Value(TavrinExtensions::ToStringLine(values)) {}
TavrinValue::TavrinValue(const std::vector<int>& values)
    : Value(TavrinExtensions::ToStringLine(values)) {}
TavrinValue::TavrinValue(const std::vector<std::string>& values)
    : Value(TavrinExtensions::ToStringLine(values)) {}

TavrinValue::operator double() const {
    return ParseDouble(Value);
}

TavrinValue::operator float() const {
    return static_cast<float>(static_cast<double>(*this));
}

// Reads whole numbers only, so "4.5" gives 0 rather than 4.
TavrinValue::operator int() const {
    return TavrinExtensions::ToInt(Value);
}

// Splits to strings first instead of using ToListFloat, so a bad entry becomes 0 and the rest keep
// their positions: "1;x;3" gives 1, 0, 3.
TavrinValue::operator std::vector<float>() const {
    std::vector<float> values;
    for (const std::string& part : TavrinExtensions::ToListString(Value))
        values.push_back(static_cast<float>(ParseDouble(part)));
    return values;
}

TavrinValue::operator std::vector<int>() const {
    std::vector<int> values;
    for (const std::string& part : TavrinExtensions::ToListString(Value))
        values.push_back(TavrinExtensions::ToInt(part));
    return values;
}

TavrinValue::operator std::vector<std::string>() const {
    return TavrinExtensions::ToListString(Value);
}

// Missing parts stay 0 and parts after the third are ignored: "1;2" gives (1, 2, 0).
engine::Vector3 TavrinValue::ToVector3() const {
    std::vector<std::string> parts = TavrinExtensions::ToListString(Value);
    float xyz[3] = {0, 0, 0};
    for (size_t i = 0; i < 3 && i < parts.size(); ++i)
        xyz[i] = static_cast<float>(ParseDouble(parts[i]));
    return {xyz[0], xyz[1], xyz[2]};
}

// The type held by the source picks the constructor, so each type that Source can hold needs a
// matching one.
TavrinValue TavrinValueTypeConverter::ConvertFrom(const Source& source) {
    return std::visit([](const auto& v) { return TavrinValue(v); }, source);
}

}  // namespace ropemaze
