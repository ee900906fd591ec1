#pragma once
// One event as the analytics service and the attribution service receive it: a name, its
// parameters in the order they were given, and when it happened.

#include <chrono>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace sdk::analytics {

// Which outside service an event was sent to.
enum class Service { Analytics, Attribution };
const char* ServiceName(Service service);
// UTC with milliseconds, e.g. "2024-05-01T09:30:12.345Z".
std::string UtcTimeText(std::chrono::system_clock::time_point time);

struct Parameter {
    std::string name;
    std::variant<std::string, double, int64_t> value;

    // The value as text (numbers in their shortest exact form).
    std::string Text() const;
    bool operator==(const Parameter&) const = default;
};

struct Event {
    Service service = Service::Analytics;
    std::string name;
    std::vector<Parameter> parameters;
    std::chrono::system_clock::time_point time;

    // The value of the named parameter as text; empty when absent.
    std::string Value(const std::string& parameterName) const;
    // The event as one line of JSON (no newline): time, service, event, params.
    std::string ToJsonLine() const;
};

}  // namespace sdk::analytics
