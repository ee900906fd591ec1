#pragma once
// One entry that an option container offers the panel: a property the tester can read and
// edit (a switch, a whole number or a decimal) or an action the tester can run.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>

namespace sdk::debugpanel {

enum class OptionKind : uint8_t { Bool, Int, Float, Action };
using OptionValue = std::variant<bool, int32_t, float>;

struct OptionDefinition {
    std::string name;
    std::string category;  // the heading it is listed under; empty: "Default"
    // Lower first within the category; an option without one sorts as 0.
    std::optional<int> sortPriority;
    OptionKind kind = OptionKind::Action;
    std::function<OptionValue()> get;      // properties
    std::function<void(OptionValue)> set;  // properties; null makes a read-only property
    std::function<void()> run;             // actions

    int SortKey() const { return sortPriority.value_or(0); }

    static OptionDefinition Bool(std::string name, std::string category,
                                 std::optional<int> sortPriority, std::function<bool()> get,
                                 std::function<void(bool)> set);
    static OptionDefinition Int(std::string name, std::string category,
                                std::optional<int> sortPriority, std::function<int32_t()> get,
                                std::function<void(int32_t)> set);
    static OptionDefinition Float(std::string name, std::string category,
                                  std::optional<int> sortPriority, std::function<float()> get,
                                  std::function<void(float)> set);
    static OptionDefinition Action(std::string name, std::string category,
                                   std::optional<int> sortPriority, std::function<void()> run);
};

// A value of the kind asked for: a property written with another kind of value is converted
// (a bool from a number is "not zero"), so a view never hands a setter the wrong kind.
OptionValue ConvertValue(const OptionValue& value, OptionKind kind);

}  // namespace sdk::debugpanel
