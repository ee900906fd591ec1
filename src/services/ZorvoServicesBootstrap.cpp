/*
 * Runs the start-up chain of the outside services: creation settles which copy survives, start
 * asks for the dependency check, and the answer, brought back to the main thread, either starts
 * the services or logs the failure. The flag set in the first step keeps a surplus copy from
 * asking a second time.
 */
#include "src/services/ZorvoServicesBootstrap.h"

#include <string>

#include "engine/core/Log.h"
#include "src/services/MainThreadContinuation.h"
#include "src/services/ZorvoAnalytics.h"
#include "src/services/ZorvoCrashReporter.h"
#include "src/services/ZorvoRemoteConfig.h"

namespace ropemaze {

using sdk::dependencies::DependencyCheck;
using sdk::dependencies::DependencyStatus;

void ZorvoServicesBootstrap::OnCreate() {
    duplicate_ = !KeepFirstAcrossScenes();
}

void ZorvoServicesBootstrap::OnStart() {
    if (duplicate_) return;
    // The answer can arrive after this object is gone, so the callback goes through a checked
    // reference, not a bare pointer.
    engine::Ref<ZorvoServicesBootstrap> self(this);
    DependencyCheck::CheckAndFixAsync(
        ContinueOnMainThread<DependencyStatus>([self](DependencyStatus status) {
            if (ZorvoServicesBootstrap* bootstrap = self.Get())
                bootstrap->OnDependenciesChecked(status);
        }));
}

void ZorvoServicesBootstrap::OnDependenciesChecked(DependencyStatus status) {
    dependencyStatus = status;
    // Set before the status is examined, so Answered() turns true after a failed check too.
    answered_ = true;
    if (status != DependencyStatus::Available) {
        engine::Log::Error(std::string("Could not resolve all service dependencies: ") +
                           sdk::dependencies::DependencyStatusName(status));
        return;
    }
    if (ZorvoAnalytics* analytics = ZorvoAnalytics::Instance()) analytics->InitializeService();
    if (ZorvoRemoteConfig* remote = ZorvoRemoteConfig::Instance()) remote->InitializeService();
    if (ZorvoCrashReporter* crash = ZorvoCrashReporter::Instance())
        crash->serviceInitialized = true;
}

}  // namespace ropemaze
