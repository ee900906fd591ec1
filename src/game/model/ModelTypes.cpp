/*
 * Registers the model layer's component and asset classes with the engine's type registry, so
 * content can name them. It has to run before such content is loaded.
 */
#include "src/game/model/ModelTypes.h"

#include "engine/core/TypeRegistry.h"
#include "src/game/model/CharacterPositionSetup.h"
#include "src/game/model/CollectionItemConfig.h"
#include "src/game/model/GameConfig.h"
#include "src/game/model/LevelPace.h"
#include "src/game/model/LevelPrefab.h"
#include "src/game/model/MapLegend.h"
#include "src/game/model/MazeRunnerDogPrefab.h"
#include "src/game/model/TutorialLevel.h"

namespace ropemaze {

void RegisterModelTypes() {
    using engine::TypeRegistry;
    TypeRegistry::RegisterComponent<LevelPrefab>();
    TypeRegistry::RegisterComponent<LevelPace>();
    TypeRegistry::RegisterComponent<MapLegend>();
    TypeRegistry::RegisterComponent<MapLegendStartPos>();
    TypeRegistry::RegisterComponent<CharacterPositionSetup>();
    TypeRegistry::RegisterComponent<MazeRunnerDogPrefab>();
    TypeRegistry::RegisterComponent<TutorialLevel>();
    // Configurations are registered as assets because they are loaded from the catalogue by path,
    // not attached to a scene object as the components above are.
    TypeRegistry::RegisterAsset<GameConfig>();
    TypeRegistry::RegisterAsset<CollectionItemConfig>();
}

}  // namespace ropemaze
