/*
 * Decides whether the data folder can be used and reports the answer through a callback.
 * CheckAndFixAsync collects its inputs on the calling thread, then posts a job that either passes
 * on the scripted status or runs CheckDesktop. The scripted status is shared between callers, so
 * it is read and written under its mutex.
 */
#include "sdk/dependencies/DependencyCheck.h"

#include <unistd.h>

#include <filesystem>
#include <mutex>

#include "engine/core/Resources.h"
#include "engine/core/SerialWorker.h"

namespace sdk::dependencies {

namespace {

struct State {
    std::mutex mutex;
    // While this is empty the real check runs; setting it to an empty value brings that check
    // back.
    std::optional<DependencyStatus> scripted;
};

State& Shared() {
    static State state;
    return state;
}

engine::SerialWorker& Worker() {
    static engine::SerialWorker worker;
    return worker;
}

// The services keep their files in the data folder: without a folder they can write to,
// none of them can work.
DependencyStatus CheckDesktop(const std::filesystem::path& folder) {
    if (folder.empty()) return DependencyStatus::UnavailableMissing;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // This test decides, not the result of create_directories: an existing folder passes, while a
    // path that names a plain file counts as missing.
    if (!std::filesystem::is_directory(folder, ec)) return DependencyStatus::UnavailableMissing;
    if (::access(folder.c_str(), W_OK) != 0) return DependencyStatus::UnavailablePermission;
    return DependencyStatus::Available;
}

}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators. Having no default case lets the compiler
    // warn when a new enumerator is not handled.
    return "UnavailableOther";
}

void DependencyCheck::CheckAndFixAsync(std::function<void(DependencyStatus)> done) {
    std::filesystem::path folder = engine::Resources::PersistentDataPath();
    std::optional<DependencyStatus> scripted;
    {
        State& s = Shared();
        std::lock_guard lock(s.mutex);
        // Copied at the time of the call, so a later SetScriptedStatus does not alter a check
        // already posted.
        scripted = s.scripted;
    }
    Worker().Post([done = std::move(done), folder, scripted] {
        const DependencyStatus status = scripted ? *scripted : CheckDesktop(folder);
        if (done) done(status);
    });
}

void DependencyCheck::SetScriptedStatus(std::optional<DependencyStatus> status) {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    s.scripted = status;
}

void DependencyCheck::WaitIdle() {
    Worker().Flush();
}

}  // namespace sdk::dependencies
