#include "sdk/analytics/EventSink.h"

#include "sdk/analytics/MemoryEventSink.h"

namespace sdk::analytics {

namespace {
std::shared_ptr<EventSink>& Slot() {
    static std::shared_ptr<EventSink> sink = std::make_shared<MemoryEventSink>();
    return sink;
}
}  // namespace

EventSink& EventSink::Installed() {
    return *Slot();
}

std::shared_ptr<EventSink> EventSink::Install(std::shared_ptr<EventSink> sink) {
    std::shared_ptr<EventSink>& slot = Slot();
    // The outgoing sink stores what it was given before it is let go.
    slot->Flush();
    slot = sink ? std::move(sink) : std::make_shared<MemoryEventSink>();
    return slot;
}

}  // namespace sdk::analytics
