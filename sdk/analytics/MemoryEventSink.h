#pragma once
// Keeps the events in memory, oldest first, for tests and tools to read. Holds at most
// `capacity` events: past that the oldest are dropped, so a long run cannot grow it forever.

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "sdk/analytics/EventSink.h"

namespace sdk::analytics {

class MemoryEventSink : public EventSink {
public:
    explicit MemoryEventSink(size_t capacity = 4096) : capacity_(capacity) {}

    void Consume(Event&& event) override;
    void OnReset() override;

    const std::deque<Event>& Events() const { return events_; }
    // Names of the events sent to `service`, oldest first.
    std::vector<std::string> Names(Service service = Service::Analytics) const;
    // How many events named `name` were sent to `service`.
    size_t Count(const std::string& name, Service service = Service::Analytics) const;
    // The last event named `name` sent to `service`; null when there is none.
    const Event* Last(const std::string& name, Service service = Service::Analytics) const;
    void Clear() { events_.clear(); }

private:
    size_t capacity_;
    std::deque<Event> events_;
};

}  // namespace sdk::analytics
