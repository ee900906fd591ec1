/*
 * Builds the results that a RemoteConfig fetch ends with, for scripted fetches and desktop server
 * answers alike. Each starts from the defaults, a completed success with no values, and changes
 * only what differs.
 */
#include "sdk/remoteconfig/FetchInfo.h"

namespace sdk::remoteconfig {

FetchScript FetchScript::Succeed(nlohmann::json values) {
    FetchScript s;
    s.values = std::move(values);
    return s;
}

FetchScript FetchScript::Throttle(Clock::time_point until) {
    FetchScript s;
    s.status = FetchStatus::Failure;
    s.reason = FailureReason::Throttled;
    s.outcome = TaskOutcome::Failed;
    s.throttledEndTime = until;
    return s;
}

FetchScript FetchScript::Fail(FailureReason reason) {
    FetchScript s;
    s.status = FetchStatus::Failure;
    s.reason = reason;
    s.outcome = TaskOutcome::Failed;
    return s;
}

FetchScript FetchScript::StayPending() {
    FetchScript s;
    // The outcome stays Completed, so the operation ends normally while the status remains
    // Pending.
    s.status = FetchStatus::Pending;
    return s;
}

FetchScript FetchScript::Cancel() {
    FetchScript s;
    s.status = FetchStatus::Failure;
    s.reason = FailureReason::Other;
    s.outcome = TaskOutcome::Cancelled;
    return s;
}

}  // namespace sdk::remoteconfig
