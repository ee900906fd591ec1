#pragma once
// A value kept as text, for settings and debug options that store numbers, vectors and
// lists in one string field. Conversions go both ways; text (or a list entry) that does not
// parse reads as 0.

#include <string>
#include <variant>
#include <vector>

#include "engine/core/Vector.h"

namespace ropemaze {

struct TavrinValue {
    std::string Value;

    TavrinValue() = default;
    TavrinValue(std::string value) : Value(std::move(value)) {}    // NOLINT: converts implicitly
    TavrinValue(const char* value) : Value(value ? value : "") {}  // NOLINT
    TavrinValue(float value);                                      // NOLINT: "0.000"
    TavrinValue(double value);                                     // NOLINT: "0.000"
    TavrinValue(int value);                                        // NOLINT
    TavrinValue(engine::Vector3 value);                            // NOLINT: "x;y;z"
    TavrinValue(const std::vector<float>& values);                 // NOLINT: joined by ";"
    TavrinValue(const std::vector<int>& values);                   // NOLINT
    TavrinValue(const std::vector<std::string>& values);           // NOLINT

    operator std::string() const { return Value; }            // NOLINT
    operator double() const;                                  // NOLINT
    operator float() const;                                   // NOLINT
    operator int() const;                                     // NOLINT
    operator engine::Vector3() const { return ToVector3(); }  // NOLINT
    operator std::vector<float>() const;                      // NOLINT
    operator std::vector<int>() const;                        // NOLINT
    operator std::vector<std::string>() const;                // NOLINT

    // Three ";"-separated numbers; missing or unreadable ones are 0.
    engine::Vector3 ToVector3() const;
    std::string ToString() const { return Value; }
    bool operator==(const TavrinValue&) const = default;
};

// Lets property editors turn a string, float or integer into a value and a value into text.
class TavrinValueTypeConverter {
public:
    using Source = std::variant<std::string, float, int>;

    static TavrinValue ConvertFrom(const Source& source);
    static std::string ConvertToString(const TavrinValue& value) { return value.Value; }
};

}  // namespace ropemaze
