/*
 * Hands three component types to the engine's type registry; a further foundation component that
 * scenes or templates name needs its own line here.
 */
#include "src/foundation/FoundationTypes.h"

#include "engine/core/TypeRegistry.h"
#include "src/foundation/CoroutineRunner.h"
#include "src/foundation/ObjectPoolManager.h"
#include "src/foundation/OnMouseEventEmitter.h"

namespace ropemaze {

void RegisterFoundationTypes() {
    engine::TypeRegistry::RegisterComponent<CoroutineRunner>();
    engine::TypeRegistry::RegisterComponent<ObjectPoolManager>();
    engine::TypeRegistry::RegisterComponent<OnMouseEventEmitter>();
}

}  // namespace ropemaze
