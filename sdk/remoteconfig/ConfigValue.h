#pragma once
// One remote-configuration value as the game reads it, with where it came from: the values
// fetched from the server and activated, else the defaults the game set, else the static
// zero value (0, "", false).

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace sdk::remoteconfig {

enum class ValueSource { Static, Default, Remote };

class ConfigValue {
public:
    ConfigValue() = default;
    ConfigValue(nlohmann::json value, ValueSource source)
        : value_(std::move(value)), source_(source) {}

    ValueSource Source() const { return source_; }
    // Numbers are truncated, text is parsed as a whole number (else 0), true is 1.
    int64_t LongValue() const;
    double DoubleValue() const;
    std::string StringValue() const;
    bool BoolValue() const;

private:
    nlohmann::json value_;
    ValueSource source_ = ValueSource::Static;
};

}  // namespace sdk::remoteconfig
