#pragma once
// Where the analytics and attribution services deliver their events. One sink is installed
// for the process: the desktop build appends to a file (JsonLinesEventSink), tests read a
// record in memory (MemoryEventSink, also the default). Events arrive on the main thread.

#include <memory>

#include "sdk/analytics/AnalyticsEvent.h"

namespace sdk::analytics {

class EventSink {
public:
    virtual ~EventSink() = default;
    // Must return quickly: it runs inside the frame that sent the event.
    virtual void Consume(Event&& event) = 0;
    // The analytics service was asked to forget what it collected.
    virtual void OnReset() {}
    // Returns once every event consumed so far is stored.
    virtual void Flush() {}

    // The installed sink; a MemoryEventSink until another is installed.
    static EventSink& Installed();
    // Installs `sink` (null puts a fresh MemoryEventSink back) and returns it.
    static std::shared_ptr<EventSink> Install(std::shared_ptr<EventSink> sink);
};

}  // namespace sdk::analytics
