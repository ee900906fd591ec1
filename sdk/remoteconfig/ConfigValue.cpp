/*
 * Converts one stored JSON value to the type the game asks for, whatever type was sent. Each
 * reader tries the JSON types in turn, and what it cannot convert reads as zero or false.
 */
#include "sdk/remoteconfig/ConfigValue.h"

#include <cmath>
#include <limits>

#include "engine/core/FloatText.h"
#include "engine/core/WholeNumberText.h"

namespace sdk::remoteconfig {

int64_t ConfigValue::LongValue() const {
    if (value_.is_number_integer()) return value_.get<int64_t>();
    if (value_.is_number_float()) {
        const double d = value_.get<double>();
        // Out-of-range or NaN values read as 0 rather than as undefined behaviour.
        if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) return 0;
        // The cast cuts toward zero: 2.9 gives 2 and -2.9 gives -2.
        return static_cast<int64_t>(d);
    }
    if (value_.is_boolean()) return value_.get<bool>() ? 1 : 0;
    if (value_.is_string()) {
        int64_t n = 0;
        return engine::ParseWholeNumber(value_.get<std::string>(), n) ? n : 0;
    }
    return 0;
}

double ConfigValue::DoubleValue() const {
    if (value_.is_number()) return value_.get<double>();
    if (value_.is_boolean()) return value_.get<bool>() ? 1 : 0;
    if (value_.is_string()) {
        double d = 0;
        return engine::ParseFloatText(value_.get<std::string>(), d) ? d : 0;
    }
    return 0;
}

std::string ConfigValue::StringValue() const {
    if (value_.is_string()) return value_.get<std::string>();
    if (value_.is_null()) return {};
    // Other types come back as their JSON text: 5 as "5", true as "true".
    return value_.dump();
}

bool ConfigValue::BoolValue() const {
    if (value_.is_boolean()) return value_.get<bool>();
    // 0.5 is true here, although LongValue gives 0 for it.
    if (value_.is_number()) return value_.get<double>() != 0;
    if (value_.is_string()) {
        const std::string s = value_.get<std::string>();
        // An exact match: "True" and "2" both read as false.
        return s == "true" || s == "1";
    }
    return false;
}

}  // namespace sdk::remoteconfig
