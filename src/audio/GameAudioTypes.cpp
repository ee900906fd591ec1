#include "src/audio/GameAudioTypes.h"

#include "engine/core/TypeRegistry.h"
#include "src/audio/AudioManager.h"
#include "src/foundation/FoundationTypes.h"

namespace ropemaze {

void RegisterGameAudioTypes() {
    RegisterFoundationTypes();  // the template's pool of music players
    engine::TypeRegistry::RegisterComponent<AudioManager>();
}

}  // namespace ropemaze
