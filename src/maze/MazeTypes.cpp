#include "src/maze/MazeTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/navmesh/NavMeshTypes.h"
#include "src/game/MapLegend.h"
#include "src/maze/CellScript.h"
#include "src/maze/MazeGenerator.h"

namespace ropemaze {

void RegisterMazeTypes() {
    engine::RegisterNavMeshTypes();
    engine::TypeRegistry::RegisterComponent<CellScript>();
    engine::TypeRegistry::RegisterComponent<MazeGenerator>();
    engine::TypeRegistry::RegisterComponent<MapLegend>();
    engine::TypeRegistry::RegisterComponent<MapLegendStartPos>();
}

}  // namespace ropemaze
