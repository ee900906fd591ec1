#include "engine/core/ContentJson.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {

Json FloatToJson(float value) {
    if (!std::isfinite(value)) return 0.0;  // JSON has no infinities; content never needs them
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc{}) return static_cast<double>(value);
    *end = '\0';
    double d = std::strtod(buf, nullptr);
    if (d == std::floor(d) && std::fabs(d) < 1e15) return static_cast<int64_t>(d);
    return d;
}

std::string JsonKind(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::number_float:
            return "a number";
        default:
            return "an integer";
    }
}

}  // namespace engine
