/*
 * Turns a logged name and its parameters into a timestamped Event and hands it to the installed
 * sink. The settings are one process-wide object behind State, held without a lock. LogLogin and
 * the short LogEvent go through the full overload, so the collection switch is checked in one
 * place.
 */
#include "sdk/analytics/Analytics.h"

#include "sdk/analytics/EventSink.h"

namespace sdk::analytics {

namespace {

constexpr std::chrono::seconds kDefaultTimeout = std::chrono::minutes(30);

struct Settings {
    bool collectionEnabled = true;
    std::chrono::seconds sessionTimeout = kDefaultTimeout;
};

Settings& State() {
    static Settings settings;
    return settings;
}

}  // namespace

void Analytics::LogEvent(std::string_view name) {
    LogEvent(name, {});
}

void Analytics::LogEvent(std::string_view name, std::vector<Parameter> parameters) {
    if (!State().collectionEnabled) return;
    Event e;
    e.service = Service::Analytics;
    e.name = name;
    e.parameters = std::move(parameters);
    // Stamped here, so a sink that stores the event later still has the time of the call.
    e.time = std::chrono::system_clock::now();
    EventSink::Installed().Consume(std::move(e));
}

void Analytics::LogLogin() {
    LogEvent(kLoginEvent);
}

void Analytics::SetCollectionEnabled(bool enabled) {
    State().collectionEnabled = enabled;
}
bool Analytics::CollectionEnabled() {
    return State().collectionEnabled;
}

void Analytics::SetSessionTimeout(std::chrono::seconds timeout) {
    State().sessionTimeout = timeout;
}
std::chrono::seconds Analytics::SessionTimeout() {
    return State().sessionTimeout;
}

void Analytics::ResetData() {
    // Reaches the sink even while collection is off, and leaves the settings as they are.
    EventSink::Installed().OnReset();
}

void Analytics::ResetSettings() {
    State() = Settings{};
}

}  // namespace sdk::analytics
