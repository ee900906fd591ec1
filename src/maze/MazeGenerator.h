#pragma once
// Builds a rectangular maze of cells (copies of a cell template, four walls each) carved by a
// randomised depth-first walk, so exactly one route joins any two cells (the 2 x 2 centre
// room aside). It then opens an entrance and an exit in the outer wall, builds the navigation
// mesh and places the start and goal markers. The tree it builds is a level layout:
//
//   "level XYZ" ─┬─ "Maze Parent" (floor box, navigation surface) ── "Maze" ── cells
//                └─ "MapLegends" ── goal marker, start marker
//
// Cells are created column by column from the bottom-left, so the first two lie one above
// the other. Random numbers come from the engine's shared stream: seed it for a repeatable
// maze. Meant for building layouts (the level baker), not for every frame.

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/core/Vector.h"
#include "engine/navmesh/BoxCollider3D.h"
#include "engine/navmesh/NavMeshSurface.h"
#include "src/game/model/GameEnums.h"
#include "src/game/model/MapLegend.h"
#include "src/maze/CellScript.h"

namespace ropemaze {

class MazeGenerator : public engine::Component {
    ENGINE_TYPE(MazeGenerator)
public:
    // One cell of the grid.
    struct Cell {
        engine::Vector2 gridPos;  // column and row, from 1
        engine::Ref<engine::SceneObject> cellObject;
        engine::Ref<CellScript> cScript;
    };

    // Cells by grid position, enumerated in the order they were added.
    class CellMap {
    public:
        Cell* Find(engine::Vector2 key) const;
        void Add(engine::Vector2 key, Cell* cell);
        void Clear();
        size_t Count() const { return order_.size(); }
        const std::vector<Cell*>& InOrder() const { return order_; }

    private:
        std::map<std::pair<int, int>, Cell*> byKey_;
        std::vector<Cell*> order_;
    };

    int32_t mazeRows = 0;                           // y
    int32_t mazeColumns = 0;                        // x
    engine::AssetRef<engine::Template> cellPrefab;  // scale x = cell size
    bool disableCellSprite = false;
    engine::Ref<engine::NavMeshSurface> NavSurface;
    CellMap allCells;
    std::vector<Cell*> unvisited;
    std::vector<Cell*> stack;  // top = back
    Cell* centreCells[4] = {};
    Cell* currentCell = nullptr;
    Cell* checkCell = nullptr;
    // Offsets of the neighbours, examined in this order: left, right, up, down.
    engine::Vector2 neighbourPositions[4] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    float cellSize = 0;
    engine::Ref<engine::SceneObject> mazeParent;  // "Maze", holds the cells
    MazeStyle MazeGenerateStyle = MazeStyle::EdgeToCenter;
    // Range of the exit's rank among the border cells by walking distance: 0 nearest, 1 farthest.
    engine::Vector2 ExitLongRandom{0.5f, 0.5f};
    bool ReverseStartEnd = false;  // swaps the two markers
    Cell* ExitCell = nullptr;
    Cell* EnterCell = nullptr;  // EdgeToEdge only
    std::vector<Cell*> edgeCells;
    engine::Vector3 entrancePos;
    engine::Ref<engine::SceneObject> tr_mazeRoot;       // "level XYZ"
    engine::Ref<engine::SceneObject> tr_MazeParenting;  // "Maze Parent"
    engine::Ref<MapLegend> LegendExit;
    engine::Ref<MapLegendStartPos> LegendStartPos;

    // --- read from content, used by nothing ----------------------------------------------
    int32_t centreSize = 2;  // the centre room is always 2 x 2

    void Fields(engine::FieldVisitor& v) override;

    // Builds a maze of the current size; returns the root object.
    engine::SceneObject* GenerateMaze();
    void GenerateMaze(int32_t rows, int32_t columns);
    // Destroys the "Maze" object of the last build, if any.
    void DeleteMaze();

private:
    void CreateLayout();
    void InitValues();
    void GenerateCell(engine::Vector2 pos, engine::Vector2 keyPos);
    void FindEdgeCells();
    void CreateCentre();
    void RunAlgorithm();
    std::vector<Cell*> GetUnvisitedNeighbours(const Cell& curCell) const;
    void CompareWalls(Cell& cCell, Cell& nCell);
    static void RemoveWall(CellScript* cScript, int wallID);
    void RemoveEdgeWall(Cell& nCell);
    void MakeExit();
    void RemoveUnvisited(Cell* cell);

    std::vector<std::unique_ptr<Cell>> cells_;  // owns every Cell of the last build
};

}  // namespace ropemaze
