#pragma once
// What the remote-configuration service knows about its last fetch, and how a scripted
// fetch (tests) is to end.

#include <chrono>
#include <nlohmann/json.hpp>

namespace sdk::remoteconfig {

using Clock = std::chrono::system_clock;

enum class FetchStatus { Success, Failure, Pending };
// Why the last fetch failed: the client asked too often, the server could not be reached
// or answered nonsense, or something else.
enum class FailureReason { None, Throttled, Error, Other };
// How the fetch operation itself ended, apart from what it fetched.
enum class TaskOutcome { Completed, Failed, Cancelled };

struct FetchInfo {
    FetchStatus lastFetchStatus = FetchStatus::Failure;
    FailureReason lastFailureReason = FailureReason::None;
    Clock::time_point throttledEndTime{};  // when fetching is allowed again
    Clock::time_point fetchTime{};         // of the last successful fetch
};

// One scripted fetch: its status, reason and, on success, the server's values.
struct FetchScript {
    FetchStatus status = FetchStatus::Success;
    FailureReason reason = FailureReason::None;
    TaskOutcome outcome = TaskOutcome::Completed;
    nlohmann::json values = nlohmann::json::object();
    Clock::time_point throttledEndTime{};

    static FetchScript Succeed(nlohmann::json values);
    static FetchScript Throttle(Clock::time_point until);
    static FetchScript Fail(FailureReason reason = FailureReason::Error);
    // The fetch operation completes but the service still reports a fetch in progress.
    static FetchScript StayPending();
    static FetchScript Cancel();
};

}  // namespace sdk::remoteconfig
