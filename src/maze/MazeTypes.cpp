/*
 * Registers the component classes of the maze and its levels with the engine's type registry,
 * after the engine's own navigation, physics and render types.
 */
#include "src/maze/MazeTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/navmesh/NavMeshTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "src/game/model/LevelPace.h"
#include "src/game/model/LevelPrefab.h"
#include "src/game/model/MapLegend.h"
#include "src/game/model/TutorialLevel.h"
#include "src/maze/CellScript.h"
#include "src/maze/MazeGenerator.h"

namespace ropemaze {

void RegisterMazeTypes() {
    engine::RegisterNavMeshTypes();
    engine::RegisterPhysicsTypes();  // the cell template's walls are 2D colliders
    engine::RegisterRenderTypes();   // ... drawn as sprites over a floor sprite
    // Each component class is registered by its own line, so a new one that should be known
    // through this function has to be added to the list.
    engine::TypeRegistry::RegisterComponent<CellScript>();
    engine::TypeRegistry::RegisterComponent<MazeGenerator>();
    engine::TypeRegistry::RegisterComponent<MapLegend>();
    engine::TypeRegistry::RegisterComponent<MapLegendStartPos>();
    engine::TypeRegistry::RegisterComponent<LevelPrefab>();
    engine::TypeRegistry::RegisterComponent<TutorialLevel>();  // the first levels' hints
    engine::TypeRegistry::RegisterComponent<LevelPace>();
}

}  // namespace ropemaze
