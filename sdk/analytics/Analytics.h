#pragma once
// The analytics service: the game logs named events, with or without parameters, and the
// service hands them to the installed EventSink. Collection can be switched off (events are
// then dropped), the session timeout set, and the collected data reset. Main thread only.

#include <chrono>
#include <string_view>
#include <vector>

#include "sdk/analytics/AnalyticsEvent.h"

namespace sdk::analytics {

class Analytics {
public:
    Analytics() = delete;

    static void LogEvent(std::string_view name);
    static void LogEvent(std::string_view name, std::vector<Parameter> parameters);
    // The service's predefined sign-in event.
    static void LogLogin();
    static constexpr const char* kLoginEvent = "login";

    // On by default; while off, events are dropped.
    static void SetCollectionEnabled(bool enabled);
    static bool CollectionEnabled();
    // A session ends after this long without events (30 minutes by default).
    static void SetSessionTimeout(std::chrono::seconds timeout);
    static std::chrono::seconds SessionTimeout();
    // Forgets what was collected so far.
    static void ResetData();

    // Back to the start state: collection on, default timeout (tests).
    static void ResetSettings();
};

}  // namespace sdk::analytics
