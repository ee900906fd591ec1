/*
 * Keeps default, fetched and active values in one shared state and answers reads from it. Setting
 * defaults, fetching and activating are posted to the same SerialWorker; a fetch only parks its
 * values in `fetched`, and they become readable when ActivateAsync moves them to `active`. One
 * mutex guards the state, and completion callbacks run after it is released, so they may call back
 * into the service.
 */
#include "sdk/remoteconfig/RemoteConfig.h"

#include <mutex>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SerialWorker.h"
#include "sdk/remoteconfig/ServerFile.h"

namespace sdk::remoteconfig {

namespace {

constexpr auto kThrottleWindow = std::chrono::hours(1);

struct State {
    // Guards all the fields below, which callers and the worker both use. It is not recursive, so
    // it must not be held while a callback runs.
    std::mutex mutex;
    nlohmann::json defaults = nlohmann::json::object();
    nlohmann::json active = nlohmann::json::object();
    // Empty means nothing is waiting, which differs from a fetch that brought an object without
    // keys.
    std::optional<nlohmann::json> fetched;  // fetched and not yet activated
    FetchInfo info;
    // Raised when FetchAsync is called and lowered when its job has a result, so queued fetches
    // count too.
    int inFlight = 0;
    // Desktop mode.
    std::filesystem::path serverFile;
    int fetchesPerHour = 5;
    std::deque<Clock::time_point> serverFetches;  // within the last hour
    // Scripted mode.
    bool scripted = false;
    std::deque<FetchScript> script;
};

State& Shared() {
    static State state;
    return state;
}

engine::SerialWorker& Worker() {
    static engine::SerialWorker worker;
    return worker;
}

// A weak pointer, so a waiting fetch does not keep the queue of a closed engine alive.
std::weak_ptr<engine::MainThreadQueue> CallerQueue() {
    if (!engine::Engine::HasCurrent()) return {};
    return engine::Engine::Current().MainThread();
}

// Desktop fetch, worker thread, state locked: the throttle, then the server file.
FetchScript AskServer(State& s, const std::filesystem::path& file, std::string& problem) {
    const Clock::time_point now = Clock::now();
    while (!s.serverFetches.empty() && now - s.serverFetches.front() >= kThrottleWindow)
        s.serverFetches.pop_front();
    // With a limit of 5 and fetches at 10:00, 10:10, 10:20, 10:30 and 10:40, one at 10:50 is
    // throttled until 11:00, when the oldest drops out. A throttled try is not recorded, so it
    // does not lengthen the wait.
    if (static_cast<int>(s.serverFetches.size()) >= s.fetchesPerHour)
        return FetchScript::Throttle(s.serverFetches.front() + kThrottleWindow);
    // Recorded before the file is read, so a failed read uses up one of the hour's fetches as
    // well.
    s.serverFetches.push_back(now);
    ServerAnswer answer = ServerFile::Read(file);
    if (answer.kind == ServerAnswer::Kind::Values) return FetchScript::Succeed(answer.values);
    if (answer.kind == ServerAnswer::Kind::Malformed) problem = answer.problem;
    return FetchScript::Fail(FailureReason::Error);
}

}  // namespace

void RemoteConfig::SetDefaultsAsync(nlohmann::json defaults, std::function<void()> done) {
    Worker().Post([defaults = std::move(defaults), done = std::move(done)]() mutable {
        {
            State& s = Shared();
            std::lock_guard lock(s.mutex);
            // Replaces the whole set rather than merging; anything but an object leaves no
            // defaults.
            s.defaults = defaults.is_object() ? std::move(defaults) : nlohmann::json::object();
        }
        if (done) done();
    });
}

void RemoteConfig::FetchAsync(std::chrono::seconds cacheExpiration,
                              std::function<void(TaskOutcome)> done) {
    State& s = Shared();
    std::filesystem::path file;
    {
        std::lock_guard lock(s.mutex);
        ++s.inFlight;
        // Set at the call, so Info() reports Pending before the worker has reached the job.
        s.info.lastFetchStatus = FetchStatus::Pending;
        // The path is settled now, so a later UseServerFile does not redirect this fetch. The mode
        // is read only when the job runs.
        file = s.serverFile.empty()
                   ? engine::Resources::PersistentDataPath() / ServerFile::kFileName
                   : s.serverFile;
    }
    Worker().Post([done = std::move(done), file, cacheExpiration, log = CallerQueue()] {
        State& s = Shared();
        std::string problem;
        TaskOutcome outcome;
        {
            std::lock_guard lock(s.mutex);
            const Clock::time_point now = Clock::now();
            // An unset fetchTime means no fetch has succeeded yet. With an expiration of 3600 s, a
            // success 600 s ago counts as cached. This is tested before the mode, so a cached
            // fetch leaves the next scripted entry in its queue.
            const bool cached = s.info.fetchTime != Clock::time_point{} &&
                                cacheExpiration.count() > 0 &&
                                now - s.info.fetchTime < cacheExpiration;
            FetchScript result;
            if (cached)
                result = FetchScript::Succeed(s.fetched ? *s.fetched : s.active);
            else if (!s.scripted)
                result = AskServer(s, file, problem);
            else if (s.script.empty())
                result = FetchScript::Fail(FailureReason::Error);
            else {
                result = std::move(s.script.front());
                s.script.pop_front();
            }
            --s.inFlight;
            FetchInfo& info = s.info;
            if (result.status == FetchStatus::Success) {
                // A cached success must not renew fetchTime, or frequent calls would keep the old
                // values young forever; nor does it put the active values up for activation again.
                if (!cached) {
                    s.fetched = std::move(result.values);
                    info.fetchTime = now;
                }
                info.lastFailureReason = FailureReason::None;
            } else if (result.status == FetchStatus::Failure) {
                info.lastFailureReason = result.reason;
                // Failures other than a throttle carry an unset time here, which clears an earlier
                // throttle end. A Pending result leaves reason and times as they were.
                info.throttledEndTime = result.throttledEndTime;
            }
            // While another fetch is still on its way the service reports it as pending.
            info.lastFetchStatus = s.inFlight > 0 ? FetchStatus::Pending : result.status;
            outcome = result.outcome;
        }
        // Handed to the caller's main thread for logging, and dropped if that engine's queue is
        // gone.
        if (!problem.empty())
            if (auto queue = log.lock())
                queue->Post([problem] { engine::Log::Warning("remote config: " + problem); });
        if (done) done(outcome);
    });
}

void RemoteConfig::ActivateAsync(std::function<void(bool)> done) {
    Worker().Post([done = std::move(done)] {
        bool activated = false;
        {
            State& s = Shared();
            std::lock_guard lock(s.mutex);
            if (s.fetched) {
                // Compared before the move empties `fetched`. Fetching the same values again gives
                // false, and so does activating with nothing waiting.
                activated = *s.fetched != s.active;
                s.active = std::move(*s.fetched);
                s.fetched.reset();
            }
        }
        if (done) done(activated);
    });
}

ConfigValue RemoteConfig::GetValue(const std::string& key) {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    // Presence decides, not content: a key the server sent as null still hides the default. The
    // value is copied out, so it stays valid after the lock is released.
    if (auto it = s.active.find(key); it != s.active.end()) return {*it, ValueSource::Remote};
    if (auto it = s.defaults.find(key); it != s.defaults.end()) return {*it, ValueSource::Default};
    return {};
}

FetchInfo RemoteConfig::Info() {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    return s.info;
}

// Values and the record of recent server fetches are kept, so earlier fetches count against the
// new limit.
void RemoteConfig::UseServerFile(std::filesystem::path file, int fetchesPerHour) {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    s.scripted = false;
    s.script.clear();
    s.serverFile = std::move(file);
    s.fetchesPerHour = fetchesPerHour;
}

void RemoteConfig::UseScript(std::deque<FetchScript> fetches) {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    s.scripted = true;
    s.script = std::move(fetches);
}

void RemoteConfig::WaitIdle() {
    Worker().Flush();
}

void RemoteConfig::Reset() {
    // Must come before the lock: queued jobs need the mutex to finish, and they must lower
    // inFlight before it is zeroed.
    Worker().Flush();
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    s.defaults = nlohmann::json::object();
    s.active = nlohmann::json::object();
    s.fetched.reset();
    s.info = FetchInfo{};
    s.inFlight = 0;
    s.serverFile.clear();
    s.fetchesPerHour = 5;
    s.serverFetches.clear();
    s.scripted = false;
    s.script.clear();
}

}  // namespace sdk::remoteconfig
