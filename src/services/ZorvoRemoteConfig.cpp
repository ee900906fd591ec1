/*
 * Gives the service its defaults, then fetches newer values and activates them, each step started
 * from the callback of the one before. The callbacks are wrapped to run on the main thread at the
 * start of a later frame, so none of them runs inside the call that asked for it. Reading a value
 * does not wait for this chain.
 */
#include "src/services/ZorvoRemoteConfig.h"

#include <ctime>
#include <memory>

#include "engine/core/Log.h"
#include "sdk/remoteconfig/RemoteConfig.h"
#include "src/services/MainThreadContinuation.h"

namespace ropemaze {

namespace {

using sdk::remoteconfig::FailureReason;
using sdk::remoteconfig::FetchStatus;
using sdk::remoteconfig::RemoteConfig;
using sdk::remoteconfig::TaskOutcome;

// Local time as "2024-05-01 09:30:12".
std::string LocalTimeText(sdk::remoteconfig::Clock::time_point time) {
    const std::time_t t = sdk::remoteconfig::Clock::to_time_t(time);
    std::tm local{};
    // localtime_r fills the caller's own struct, while localtime may share one between threads.
    // The text takes 19 characters and a terminator, which fits the 32 bytes below.
    localtime_r(&t, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
    return buffer;
}

}  // namespace

void ZorvoRemoteConfig::InitializeService() {
    nlohmann::json defaults = {{BackgroundIndexKey, BackgroundIndexDefault}};
    // The component may be destroyed before the callback runs, so it is held by a Ref and tested
    // there.
    engine::Ref<ZorvoRemoteConfig> self(this);
    RemoteConfig::SetDefaultsAsync(std::move(defaults), ContinueOnMainThread<>([self] {
                                       ZorvoRemoteConfig* rc = self.Get();
                                       if (!rc) return;
                                       // The fetch starts only once the defaults are in. It is not
                                       // waited for, so the flag set below means that the service
                                       // is set up, not that fetched values have arrived.
                                       rc->FetchDataAsync();
                                       DebugLog("RemoteConfig configured and ready!");
                                       rc->isServiceInitialized = true;
                                   }));
}

std::shared_future<void> ZorvoRemoteConfig::FetchDataAsync() {
    DebugLog("Fetching data...");
    auto handled = std::make_shared<std::promise<void>>();
    std::shared_future<void> future = handled->get_future().share();
    engine::Ref<ZorvoRemoteConfig> self(this);
    RemoteConfig::FetchAsync(std::chrono::seconds(0),
                             ContinueOnMainThread<TaskOutcome>([self, handled](TaskOutcome o) {
                                 if (ZorvoRemoteConfig* rc = self.Get()) rc->FetchComplete(o);
                                 // Set whatever the outcome, and even when the component is gone,
                                 // so that a waiter is released. It does not mean the values are
                                 // active, since FetchComplete only starts the activation. Waiting
                                 // for it on the main thread would block the very frame that has
                                 // to run this callback.
                                 handled->set_value();
                             }));
    return future;
}

void ZorvoRemoteConfig::FetchComplete(TaskOutcome fetchTask) {
    if (fetchTask == TaskOutcome::Cancelled)
        DebugLog("Fetch canceled.");
    else if (fetchTask == TaskOutcome::Failed)
        DebugLog("Fetch encountered an error.");
    else
        DebugLog("Fetch completed successfully!");

    // The outcome above only chooses a log line; the status the service reports decides whether
    // the fetched values are activated.
    const sdk::remoteconfig::FetchInfo info = RemoteConfig::Info();
    switch (info.lastFetchStatus) {
        case FetchStatus::Success: {
            const std::string fetchTime = LocalTimeText(info.fetchTime);
            RemoteConfig::ActivateAsync(ContinueOnMainThread<bool>([fetchTime](bool) {
                DebugLog("Remote data loaded and ready (last fetch time " + fetchTime + ").");
            }));
            break;
        }
        case FetchStatus::Failure:
            if (info.lastFailureReason == FailureReason::Throttled)
                DebugLog("Fetch throttled until " + LocalTimeText(info.throttledEndTime));
            else if (info.lastFailureReason == FailureReason::Error)
                DebugLog("Fetch failed for unknown reason");
            break;
        case FetchStatus::Pending:
            DebugLog("Latest Fetch call still pending.");
            break;
    }
}

int ZorvoRemoteConfig::GetBackgroundIndex() const {
    return static_cast<int>(RemoteConfig::GetValue(BackgroundIndexKey).LongValue());
}

void ZorvoRemoteConfig::DebugLog(const std::string& s) {
    engine::Log::Info(s);
}

}  // namespace ropemaze
