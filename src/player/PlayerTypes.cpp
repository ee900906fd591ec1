/*
 * Makes the auto-save component known to the engine's type registry for content.
 */
#include "src/player/PlayerTypes.h"

#include "engine/core/TypeRegistry.h"
#include "src/player/UserDataAutoSave.h"

namespace ropemaze {

void RegisterPlayerTypes() {
    engine::TypeRegistry::RegisterComponent<UserDataAutoSave>();
}

}  // namespace ropemaze
