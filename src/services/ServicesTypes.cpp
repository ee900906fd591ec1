#include "src/services/ServicesTypes.h"

#include "engine/core/TypeRegistry.h"
#include "src/services/DebugOptions.h"
#include "src/services/ZorvoAnalytics.h"

namespace ropemaze {

void RegisterServicesTypes() {
    engine::TypeRegistry::RegisterComponent<ZorvoAnalytics>();
    DebugOptions::RegisterStartup();
}

}  // namespace ropemaze
