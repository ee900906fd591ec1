#include "src/game/GameTypes.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/core/TypeRegistry.h"
#include "src/audio/AudioManager.h"
#include "src/foundation/FoundationTypes.h"
#include "src/game/CharacterPositionSetup.h"
#include "src/game/CollectionItemConfig.h"
#include "src/game/GameConfig.h"
#include "src/game/GameManager.h"
#include "src/game/LevelPrefab.h"
#include "src/game/MapLegend.h"
#include "src/game/MazeRunnerDogPrefab.h"
#include "src/game/ObjectCoin.h"
#include "src/game/ObjectTrap.h"
#include "src/game/UIInterimResult.h"
#include "src/maze/MazeTypes.h"
#include "src/player/UserDataAutoSave.h"
#include "src/rope/RopeTypes.h"
#include "src/services/ServicesTypes.h"
#include "src/ui/UICollectEffect.h"

namespace ropemaze {

void RegisterGameTypes() {
    using engine::TypeRegistry;
    RegisterMazeTypes();
    RegisterFoundationTypes();         // the pool manager the audio manager template carries
    engine::RegisterAnimationTypes();  // skins, traps, coins and the goal are figures
    RegisterRopeTypes();
    RegisterServicesTypes();
    RegisterFoundationTypes();  // the object pool the audio manager and the coin effect use
    TypeRegistry::RegisterComponent<LevelPrefab>();
    TypeRegistry::RegisterComponent<MapLegend>();
    TypeRegistry::RegisterComponent<MapLegendStartPos>();
    TypeRegistry::RegisterComponent<CharacterPositionSetup>();
    TypeRegistry::RegisterComponent<MazeRunnerDogPrefab>();
    TypeRegistry::RegisterComponent<UserDataAutoSave>();
    TypeRegistry::RegisterComponent<AudioManager>();
    TypeRegistry::RegisterComponent<UICollectEffect>();
    TypeRegistry::RegisterComponent<GameManager>();
    TypeRegistry::RegisterComponent<ObjectCoin>();
    TypeRegistry::RegisterComponent<ObjectTrap>();
    TypeRegistry::RegisterComponent<UIInterimResult>();
    TypeRegistry::RegisterAsset<GameConfig>();
    TypeRegistry::RegisterAsset<CollectionItemConfig>();
}

}  // namespace ropemaze
