#include "engine/core/ContentJson.h"

#include <cmath>

#include "engine/core/FloatText.h"

namespace engine {

Json FloatToJson(float value) {
    if (!std::isfinite(value)) return 0.0;  // JSON has no infinities; content never needs them
    // The double that the float's shortest text spells: 0.1f is written as 0.1, not as
    // 0.10000000149011612.
    double d = 0;
    ParseFloatText(ShortestFloatText(value), d);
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
