#pragma once
// Starts the outside services once the device is known to have what they need: before its
// first frame it runs the services' dependency check in the background and, back on the
// main thread, either logs why the services cannot run (and starts none of them) or starts
// analytics (which sends "open_app"), then remote configuration, and marks crash reporting
// ready. Its object is kept across scene changes; a bootstrap that finds one already alive
// removes itself with its whole object, so any scene may carry the services' template.

#include "sdk/dependencies/DependencyCheck.h"
#include "src/foundation/Singleton.h"

namespace ropemaze {

class ZorvoServicesBootstrap : public Singleton<ZorvoServicesBootstrap> {
    ENGINE_TYPE(ZorvoServicesBootstrap)
public:
    sdk::dependencies::DependencyStatus dependencyStatus =
        sdk::dependencies::DependencyStatus::UnavailableOther;

    void OnCreate() override;
    void OnStart() override;

    // The answer of the check, on the main thread.
    void OnDependenciesChecked(sdk::dependencies::DependencyStatus status);
    // The check has answered (whether or not the services started).
    bool Answered() const { return answered_; }

private:
    bool duplicate_ = false;
    bool answered_ = false;
};

}  // namespace ropemaze
