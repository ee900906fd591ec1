#include "src/ui/GameUITypes.h"

#include "engine/core/TypeRegistry.h"
#include "src/foundation/FoundationTypes.h"
#include "src/ui/UICollectEffect.h"

namespace ropemaze {

void RegisterGameUITypes() {
    RegisterFoundationTypes();  // the flying coins come from the object pool
    engine::TypeRegistry::RegisterComponent<UICollectEffect>();
}

}  // namespace ropemaze
