#include "src/game/GameTypes.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/core/TypeRegistry.h"
#include "src/audio/GameAudioTypes.h"
#include "src/foundation/FoundationTypes.h"
#include "src/game/GameManager.h"
#include "src/game/ObjectCoin.h"
#include "src/game/ObjectTrap.h"
#include "src/game/TutorialProgress.h"
#include "src/game/TutorialUI.h"
#include "src/game/model/ModelTypes.h"
#include "src/maze/MazeTypes.h"
#include "src/player/PlayerTypes.h"
#include "src/rope/RopeTypes.h"
#include "src/services/ServicesTypes.h"
#include "src/ui/GameUITypes.h"

namespace ropemaze {

// Every subsystem registers its own types; the game scene's content names all of them.
void RegisterGameTypes() {
    using engine::TypeRegistry;
    RegisterMazeTypes();
    RegisterFoundationTypes();         // the pool manager the audio manager template carries
    engine::RegisterAnimationTypes();  // skins, traps, coins and the goal are figures
    RegisterRopeTypes();
    RegisterModelTypes();
    RegisterPlayerTypes();
    RegisterServicesTypes();
    RegisterGameAudioTypes();
    RegisterGameUITypes();
    TypeRegistry::RegisterComponent<GameManager>();
    TypeRegistry::RegisterComponent<ObjectCoin>();
    TypeRegistry::RegisterComponent<ObjectTrap>();
    TypeRegistry::RegisterComponent<TutorialUI>();
    TutorialLevel::InstallBehaviour(&TutorialProgress::Instance());
}

}  // namespace ropemaze
