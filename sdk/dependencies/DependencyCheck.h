#pragma once
// The outside services' dependency check: before analytics, crash reporting and remote
// configuration may start, the device must have what they need. The check (and any fix it
// can make) runs on a background thread and reports one status there; callers move the
// answer to their own thread.
//
// Two modes: the desktop check looks at what the services need on this machine (the
// engine's persistent data folder, which they write their files to, must exist or be
// creatable, and be writable); a scripted status, set by tests, is reported instead while
// one is set.

#include <functional>
#include <optional>

namespace sdk::dependencies {

// 0 is the only good answer; every other value names why the services cannot run.
enum class DependencyStatus : int {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);

class DependencyCheck {
public:
    DependencyCheck() = delete;

    // Main thread. Checks (and tries to fix) on a background thread; `done` runs there.
    static void CheckAndFixAsync(std::function<void(DependencyStatus)> done);

    // Scripted mode: every check reports `status` until cleared with std::nullopt.
    static void SetScriptedStatus(std::optional<DependencyStatus> status);
    // Returns once every check started so far has reported (tests).
    static void WaitIdle();
};

}  // namespace sdk::dependencies
