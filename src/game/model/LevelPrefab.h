#pragma once
// The root component of every level layout: what kind of level it is, its markers, where the
// player starts, and the grid of maze cells (measured from the cells when the layout is
// instantiated, so the hand can find the cell it is in without physics queries).

#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/render/Sprite.h"
#include "src/foundation/Vector2Int.h"
#include "src/game/model/GameEnums.h"
#include "src/game/model/MapLegend.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace ropemaze {

class LevelPrefab : public engine::Component {
    ENGINE_TYPE(LevelPrefab)
public:
    GamePlayType GameMode = GamePlayType::FindItemInMaze;
    // Items to find (find-item levels: one per marker; maze-runner levels: the first is the goal).
    std::vector<engine::Ref<MapLegend>> go_Targets;
    std::vector<engine::Ref<MapLegend>> go_Traps;  // each marker's ItemId names the trap template
    // A coin's position in this list is its index in the saved coin map of the level.
    std::vector<engine::Ref<MapLegend>> go_Coins;
    engine::Vector3 StartPos;  // world position of the character-position setup
    Vector2Int MazeSize;       // cells: x = columns, y = rows
    CellWallOpen EnterFrom = CellWallOpen::Center;
    engine::AssetRef<engine::Sprite> spr_background;  // shown behind the maze

    // Measured at creation.
    float cellSize = 0;                           // world size of one cell
    engine::Vector3 originPos;                    // lower-left corner of the grid
    engine::Ref<engine::SceneObject> mazeParent;  // holds the maze cells

    void Fields(engine::FieldVisitor& v) override;
    void OnCreate() override;

    // Column and row of the cell containing `position` (whole numbers; negative left of or
    // below the grid).
    engine::Vector2 GetGridPos(engine::Vector3 position) const;
    // World centre of the cell containing `position`; always true.
    bool GetGridWorldPos(engine::Vector3 position, engine::Vector2& gridPos) const;

    engine::Transform* MazeParent() const;

private:
    void ComputeGrid();
};

}  // namespace ropemaze
