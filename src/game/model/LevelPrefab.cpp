#include "src/game/model/LevelPrefab.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace ropemaze {

void LevelPrefab::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("GameMode", GameMode);
    v("go_Targets", go_Targets);
    v("go_Traps", go_Traps);
    v("go_Coins", go_Coins);
    v("StartPos", StartPos);
    v("MazeSize", MazeSize);
    v("EnterFrom", EnterFrom);
    v("spr_background", spr_background);
}

void LevelPrefab::OnCreate() {
    ComputeGrid();
}

void LevelPrefab::ComputeGrid() {
    // Layouts are built as root → maze → cells, and the first two cells lie one above the
    // other, so their distance is the cell size. A layout without that shape is broken
    // content; its grid stays at zero rather than reading past the children.
    engine::SceneObject& root = Owner();
    if (root.ChildCount() == 0 || root.Child(0).ChildCount() == 0) return;
    engine::SceneObject& cells = root.Child(0).Child(0);
    mazeParent = &cells;
    if (cells.ChildCount() < 2) return;
    engine::Vector3 first = cells.Child(0).GetTransform().Position();
    engine::Vector3 second = cells.Child(1).GetTransform().Position();
    cellSize = std::fabs(second.y - first.y);
    float half = cellSize / 2;
    originPos = {first.x - half, first.y - half, first.z - half};
}

engine::Vector2 LevelPrefab::GetGridPos(engine::Vector3 position) const {
    float column = std::floor((position.x - originPos.x) / cellSize);
    float row = std::floor((position.y - originPos.y) / cellSize);
    return {column, row};
}

bool LevelPrefab::GetGridWorldPos(engine::Vector3 position, engine::Vector2& gridPos) const {
    engine::Vector2 cell = GetGridPos(position);
    gridPos = {originPos.x + (cell.x + 0.5f) * cellSize, originPos.y + (cell.y + 0.5f) * cellSize};
    return true;
}

engine::Transform* LevelPrefab::MazeParent() const {
    engine::SceneObject* cells = mazeParent.Get();
    return cells ? &cells->GetTransform() : nullptr;
}

}  // namespace ropemaze
