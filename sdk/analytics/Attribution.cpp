/*
 * Packs a name and its text values, in their given order, into a timestamped Event marked as
 * attribution for the installed sink. Analytics' collection switch is not consulted.
 */
#include "sdk/analytics/Attribution.h"

#include "sdk/analytics/EventSink.h"

namespace sdk::analytics {

void Attribution::SendEvent(std::string_view name, Values values) {
    Event e;
    e.service = Service::Attribution;
    e.name = name;
    e.parameters.reserve(values.size());
    for (auto& [key, value] : values) e.parameters.push_back({std::move(key), std::move(value)});
    e.time = std::chrono::system_clock::now();
    EventSink::Installed().Consume(std::move(e));
}

}  // namespace sdk::analytics
