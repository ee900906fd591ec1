/*
 * Makes the service components known to the engine by type and arranges for the debug options to
 * start. It has to run before a scene or template that names one of these components is loaded.
 */
#include "src/services/ServicesTypes.h"

#include "engine/core/TypeRegistry.h"
#include "src/services/AdsManager.h"
#include "src/services/ButtonVideoReward.h"
#include "src/services/DebugOptions.h"
#include "src/services/ZorvoAnalytics.h"
#include "src/services/ZorvoCrashReporter.h"
#include "src/services/ZorvoRemoteConfig.h"
#include "src/services/ZorvoServicesBootstrap.h"
#include "src/services/ZorvoSocialInit.h"

namespace ropemaze {

void RegisterServicesTypes() {
    engine::TypeRegistry::RegisterComponent<ZorvoServicesBootstrap>();
    engine::TypeRegistry::RegisterComponent<ZorvoAnalytics>();
    engine::TypeRegistry::RegisterComponent<AdsManager>();
    engine::TypeRegistry::RegisterComponent<ButtonVideoReward>();
    engine::TypeRegistry::RegisterComponent<ZorvoCrashReporter>();
    engine::TypeRegistry::RegisterComponent<ZorvoRemoteConfig>();
    engine::TypeRegistry::RegisterComponent<ZorvoSocialInit>();
    // DebugOptions is not a component, so it gets a start-up hook here instead of a registry
    // entry.
    DebugOptions::RegisterStartup();
}

}  // namespace ropemaze
