/*
 * Builds option descriptions from typed getters and setters, and converts values between the
 * kinds. The factories wrap the typed functions so that all properties share the OptionValue
 * signature. A wrapped setter takes out exactly its own type and throws on another, so a value
 * should pass through ConvertValue first.
 */
#include "sdk/debugpanel/OptionDefinition.h"

#include <cmath>
#include <limits>

namespace sdk::debugpanel {

namespace {

// Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
// Infinities and NaN become 0 instead of being clamped.
int32_t ToInt(float f) {
    if (!std::isfinite(f)) return 0;
    // Floats just below 2^31 are 128 apart, so this is 2^31 - 128. From here up the result is
    // 2147483647, which a float cannot hold exactly; without the two limits the conversion could
    // overflow.
    constexpr float kMax = 2147483520.0f;  // the largest float below 2^31
    if (f >= kMax) return std::numeric_limits<int32_t>::max();
    if (f <= -kMax) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(std::lround(f));
}

OptionDefinition Named(std::string name, std::string category, std::optional<int> sortPriority,
                       OptionKind kind) {
    OptionDefinition d;
    d.name = std::move(name);
    d.category = std::move(category);
    d.sortPriority = sortPriority;
    d.kind = kind;
    return d;
}

}  // namespace

OptionDefinition OptionDefinition::Bool(std::string name, std::string category,
                                        std::optional<int> sortPriority, std::function<bool()> get,
                                        std::function<void(bool)> set) {
    OptionDefinition d =
        Named(std::move(name), std::move(category), sortPriority, OptionKind::Bool);
    d.get = [get = std::move(get)]() -> OptionValue { return get(); };
    // An empty setter stays empty: wrapping it would give a callable, and OptionsModel::Write
    // would take the property for a writable one.
    if (set) d.set = [set = std::move(set)](OptionValue v) { set(std::get<bool>(v)); };
    return d;
}

OptionDefinition OptionDefinition::Int(std::string name, std::string category,
                                       std::optional<int> sortPriority,
                                       std::function<int32_t()> get,
                                       std::function<void(int32_t)> set) {
    OptionDefinition d = Named(std::move(name), std::move(category), sortPriority, OptionKind::Int);
    d.get = [get = std::move(get)]() -> OptionValue { return get(); };
    if (set) d.set = [set = std::move(set)](OptionValue v) { set(std::get<int32_t>(v)); };
    return d;
}

OptionDefinition OptionDefinition::Float(std::string name, std::string category,
                                         std::optional<int> sortPriority,
                                         std::function<float()> get,
                                         std::function<void(float)> set) {
    OptionDefinition d =
        Named(std::move(name), std::move(category), sortPriority, OptionKind::Float);
    d.get = [get = std::move(get)]() -> OptionValue { return get(); };
    if (set) d.set = [set = std::move(set)](OptionValue v) { set(std::get<float>(v)); };
    return d;
}

OptionDefinition OptionDefinition::Action(std::string name, std::string category,
                                          std::optional<int> sortPriority,
                                          std::function<void()> run) {
    OptionDefinition d =
        Named(std::move(name), std::move(category), sortPriority, OptionKind::Action);
    // The getter and setter stay null; the model goes by the kind and neither reads nor writes an
    // action.
    d.run = std::move(run);
    return d;
}

OptionValue ConvertValue(const OptionValue& value, OptionKind kind) {
    // Every alternative converts to float, true as 1 and false as 0, so a bool written to an Int
    // option arrives as 1 or 0.
    const float f = std::visit([](auto v) { return static_cast<float>(v); }, value);
    switch (kind) {
        case OptionKind::Bool:
            if (const bool* b = std::get_if<bool>(&value)) return *b;
            return f != 0.0f;
        case OptionKind::Int:
            // An integer is returned as it is, because a float holds every whole number only up to
            // 2^24: 16777217 would come back as 16777216.
            if (const int32_t* i = std::get_if<int32_t>(&value)) return *i;
            return ToInt(f);
        case OptionKind::Float:
        case OptionKind::Action:
            break;
    }
    return f;
}

}  // namespace sdk::debugpanel
