/*
 * Turns events into text: UTC times, parameter values and whole JSON lines. ToJsonLine combines
 * the time and service helpers with the typed values, whereas Value and Text give one parameter as
 * plain text.
 */
#include "sdk/analytics/AnalyticsEvent.h"

#include <charconv>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/core/FloatText.h"

namespace sdk::analytics {

const char* ServiceName(Service service) {
    return service == Service::Attribution ? "attribution" : "analytics";
}

namespace {

std::string NumberText(int64_t n) {
    char buffer[32];
    // An int64_t needs at most 20 characters with its sign, so the buffer is large enough.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, n);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace

std::string UtcTimeText(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(time.time_since_epoch()).count();
    // Splits off whole seconds: 1500 ms gives second 1, and the remainder 500 is printed as .500.
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    // Fills a local tm and not a shared static one, so times can be formatted on a worker thread
    // too.
    gmtime_r(&seconds, &utc);
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(ms % 1000));
    return buffer;
}

std::string Parameter::Text() const {
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    if (const auto* d = std::get_if<double>(&value)) return engine::ShortestFloatText(*d);
    return NumberText(std::get<int64_t>(value));
}

std::string Event::Value(const std::string& parameterName) const {
    // The first match wins when a name is repeated.
    for (const Parameter& p : parameters)
        if (p.name == parameterName) return p.Text();
    return {};
}

std::string Event::ToJsonLine() const {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // Each value keeps its type, so numbers are written unquoted. A repeated name overwrites the
    // earlier value, unlike Value, which returns the first.
    for (const Parameter& p : parameters)
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    nlohmann::ordered_json line;
    line["time"] = UtcTimeText(time);
    line["service"] = ServiceName(service);
    line["event"] = name;
    line["params"] = std::move(params);
    // Text that is not valid UTF-8 is written with replacement characters, never thrown.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace sdk::analytics
