#pragma once
// The remote-configuration service: the game sets default values, fetches the server's
// values, and activates them; reads return the active value, else the default. Setting
// defaults, fetching and activating run on the service's background thread, and their
// completion callbacks run there too: callers move them to their own thread.
//
// Two modes:
//  - desktop (the start mode): the server is the optional file ServerFile::kFileName in the
//    engine's persistent data folder. No file is an unreachable server (a failed fetch); a
//    file that is not one JSON object is reported in one log line and the fetch fails, so
//    the defaults and any earlier activated values stay. More than `fetchesPerHour`
//    server fetches within an hour are throttled until the oldest is an hour old.
//  - scripted (tests): each fetch ends as the next queued FetchScript says.

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "sdk/remoteconfig/ConfigValue.h"
#include "sdk/remoteconfig/FetchInfo.h"

namespace sdk::remoteconfig {

class RemoteConfig {
public:
    RemoteConfig() = delete;

    // Main thread: each call captures the engine it is made from, to log problems there.
    static void SetDefaultsAsync(nlohmann::json defaults, std::function<void()> done);
    // Asks the server unless the last successful fetch is younger than `cacheExpiration`
    // (zero always asks).
    static void FetchAsync(std::chrono::seconds cacheExpiration,
                           std::function<void(TaskOutcome)> done);
    // Makes the last fetched values the active ones; `done(true)` when that changed them.
    static void ActivateAsync(std::function<void(bool activated)> done);

    static ConfigValue GetValue(const std::string& key);
    static FetchInfo Info();

    // Desktop mode; an empty `file` means the data folder's ServerFile::kFileName.
    static void UseServerFile(std::filesystem::path file = {}, int fetchesPerHour = 5);
    // Scripted mode with these outcomes, in order; a fetch with none left fails.
    static void UseScript(std::deque<FetchScript> fetches);

    // Returns once every operation started so far has called back.
    static void WaitIdle();
    // Forgets defaults, values, history and mode (back to desktop); waits for the worker.
    static void Reset();
};

}  // namespace sdk::remoteconfig
