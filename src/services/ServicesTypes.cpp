#include "src/services/ServicesTypes.h"

#include "engine/core/TypeRegistry.h"
#include "src/services/AdsManager.h"
#include "src/services/ButtonVideoReward.h"
#include "src/services/DebugOptions.h"
#include "src/services/ZorvoAnalytics.h"

namespace ropemaze {

void RegisterServicesTypes() {
    engine::TypeRegistry::RegisterComponent<ZorvoAnalytics>();
    engine::TypeRegistry::RegisterComponent<AdsManager>();
    engine::TypeRegistry::RegisterComponent<ButtonVideoReward>();
    DebugOptions::RegisterStartup();
}

}  // namespace ropemaze
