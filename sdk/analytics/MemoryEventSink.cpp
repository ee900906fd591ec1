/*
 * Stores events in arrival order in one bounded deque and answers queries by scanning it. Both
 * services share the limit, so many events of one can push out the other's, and the queries see
 * only what is still held.
 */
#include "sdk/analytics/MemoryEventSink.h"

namespace sdk::analytics {

void MemoryEventSink::Consume(Event&& event) {
    // With capacity 0 the check below would pop from an empty deque.
    if (capacity_ == 0) return;
    if (events_.size() >= capacity_) events_.pop_front();
    events_.push_back(std::move(event));
}

// What the analytics service collected is forgotten; attribution keeps its own record.
void MemoryEventSink::OnReset() {
    std::erase_if(events_, [](const Event& e) { return e.service == Service::Analytics; });
}

std::vector<std::string> MemoryEventSink::Names(Service service) const {
    std::vector<std::string> names;
    for (const Event& e : events_)
        if (e.service == service) names.push_back(e.name);
    return names;
}

size_t MemoryEventSink::Count(const std::string& name, Service service) const {
    size_t n = 0;
    for (const Event& e : events_) n += e.service == service && e.name == name;
    return n;
}

// Searches from the newest end. The pointer leads into the deque, so use it before the sink
// changes again.
const Event* MemoryEventSink::Last(const std::string& name, Service service) const {
    for (auto it = events_.rbegin(); it != events_.rend(); ++it)
        if (it->service == service && it->name == name) return &*it;
    return nullptr;
}

}  // namespace sdk::analytics
