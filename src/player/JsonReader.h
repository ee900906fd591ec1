#pragma once
// Reading the save file's JSON: a parser that keeps float32 values exact (each number is
// converted straight from its text to float, never through double) and refuses absurd
// nesting, and a field reader that finds members by exact or case-insensitive name and
// checks each value's type and range.

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/player/DateTime.h"

namespace ropemaze {

// Deeper than any file the game writes (four levels) by a wide margin.
inline constexpr int kMaxJsonDepth = 64;

// The document, or nothing with `error` set. Non-integer numbers hold their float32 value.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& error);

class JsonFieldReader {
public:
    using json = nlohmann::json;
    explicit JsonFieldReader(std::string& error) : error_(error) {}

    // The member `name` of object `j`: exact match first, then any case-insensitive one.
    static const json* Member(const json& j, std::string_view name);

    // Each reads member `name` into `out`. A missing member (or null) leaves `out` as it is
    // and succeeds; a value of the wrong type or out of range fails with the error set.
    bool Int(const json& j, std::string_view name, int32_t& out);
    bool Bool(const json& j, std::string_view name, bool& out);
    bool Float(const json& j, std::string_view name, float& out);
    bool Date(const json& j, std::string_view name, DateTime& out);
    bool OptionalString(const json& j, std::string_view name, std::optional<std::string>& out);
    template <class E>
    bool Enum(const json& j, std::string_view name, E& out) {
        int32_t raw = static_cast<int32_t>(out);
        if (!Int(j, name, raw)) return false;
        out = static_cast<E>(raw);
        return true;
    }
    // A missing or null list reads as an empty one.
    // `element(const json&, T&)` reads one element and returns false on failure.
    template <class T, class ReadElement>
    bool List(const json& j, std::string_view name, std::vector<T>& out, ReadElement element) {
        const json* m = Member(j, name);
        out.clear();
        if (!m || m->is_null()) return true;
        if (!m->is_array()) return Fail(name, "is not an array");
        out.resize(m->size());
        for (size_t i = 0; i < m->size(); ++i)
            if (!element((*m)[i], out[i])) return false;
        return true;
    }

    bool IntValue(const json& v, std::string_view what, int32_t& out);
    bool RequireObject(const json& v, std::string_view what);
    bool Fail(std::string_view name, std::string_view problem);

private:
    std::string& error_;
};

}  // namespace ropemaze
