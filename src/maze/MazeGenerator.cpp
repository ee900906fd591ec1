/*
 * Builds a maze as scene objects in one run of CreateLayout: reset, grid, entrance or centre room,
 * carving, navigation mesh, exit, markers. Carving has to finish before the mesh is built, and the
 * exit is chosen by path lengths on that mesh. Cells are owned by cells_, while the map, lists and
 * current-cell fields hold plain pointers into it that last until the next build. Walls are
 * numbered 1 left, 2 right, 3 up, 4 down throughout. Random draws happen in a set order, so adding
 * or moving one changes the maze a seed gives.
 */
#include "src/maze/MazeGenerator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/navmesh/NavMesh.h"
#include "engine/navmesh/NavMeshPath.h"
#include "src/foundation/TavrinExtensions.h"

namespace ropemaze {

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

namespace {

std::string Whole(float v) {
    return std::to_string(static_cast<int>(std::lround(v)));
}

}  // namespace

// Keys are rounded to whole numbers, so 2.9999 finds column 3. A position off the grid gives null,
// which is how the neighbour search notices the border.
MazeGenerator::Cell* MazeGenerator::CellMap::Find(Vector2 key) const {
    auto it =
        byKey_.find({static_cast<int>(std::lround(key.x)), static_cast<int>(std::lround(key.y))});
    return it == byKey_.end() ? nullptr : it->second;
}

void MazeGenerator::CellMap::Add(Vector2 key, Cell* cell) {
    auto k =
        std::make_pair(static_cast<int>(std::lround(key.x)), static_cast<int>(std::lround(key.y)));
    auto [it, added] = byKey_.try_emplace(k, cell);
    if (added) {
        order_.push_back(cell);
    } else {
        // A repeated key takes over the old cell's place in the order. The list is updated first
        // because it->second still holds the old pointer needed for the search.
        std::replace(order_.begin(), order_.end(), it->second, cell);
        it->second = cell;
    }
}

void MazeGenerator::CellMap::Clear() {
    byKey_.clear();
    order_.clear();
}

void MazeGenerator::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("mazeRows", mazeRows);
    v("mazeColumns", mazeColumns);
    v("cellPrefab", cellPrefab);
    v("disableCellSprite", disableCellSprite);
    v("centreSize", centreSize);
    v("MazeGenerateStyle", MazeGenerateStyle);
    v("ExitLongRandom", ExitLongRandom);
    v("ReverseStartEnd", ReverseStartEnd);
}

SceneObject* MazeGenerator::GenerateMaze() {
    CreateLayout();
    return tr_mazeRoot.Get();
}

void MazeGenerator::GenerateMaze(int32_t rows, int32_t columns) {
    mazeRows = rows;
    mazeColumns = columns;
    CreateLayout();
}

void MazeGenerator::DeleteMaze() {
    if (mazeParent) mazeParent->Destroy();
}

void MazeGenerator::CreateLayout() {
    InitValues();
    const float c = cellSize;
    // Centres the grid on the origin. Four columns of size 1 start at 0.5 - 2 = -1.5 and end at
    // 1.5; the halving is exact because InitValues has made the counts even.
    const float x0 = c / 2 - c * static_cast<float>(mazeColumns / 2);
    const float y0 = c / 2 - c * static_cast<float>(mazeRows / 2);
    for (int x = 1; x <= mazeColumns; ++x)
        for (int y = 1; y <= mazeRows; ++y)
            GenerateCell({x0 + (x - 1) * c, y0 + (y - 1) * c},
                         {static_cast<float>(x), static_cast<float>(y)});
    FindEdgeCells();

    if (MazeGenerateStyle == MazeStyle::EdgeToEdge) {
        EnterCell = edgeCells[static_cast<size_t>(
            engine::Random::Range(0, static_cast<int>(edgeCells.size())))];
        // Opening the outer wall here leaves EnterCell set, and MakeExit relies on that to avoid
        // picking the same cell as the exit.
        RemoveEdgeWall(*EnterCell);
        currentCell = EnterCell;
        RemoveUnvisited(EnterCell);
        entrancePos = EnterCell->cellObject->GetTransform().Position();
    } else {
        CreateCentre();
    }
    RunAlgorithm();

    if (tr_MazeParenting)
        if (auto* floor = tr_MazeParenting->GetComponent<engine::BoxCollider3D>())
            floor->size = {static_cast<float>(mazeColumns), 0.1f, static_cast<float>(mazeRows)};
    // By now the carved walls are inactive, so the mesh can follow the corridors. MakeExit
    // measures its paths on this mesh and must come after it.
    if (NavSurface) NavSurface->BuildNavMesh();
    MakeExit();

    // By default the player starts at the exit opening and heads for entrancePos, which is the
    // border entrance or the middle of the centre room. ReverseStartEnd swaps the two markers.
    Vector3 exitPos = ExitCell->cellObject->GetTransform().Position();
    if (LegendStartPos)
        LegendStartPos->GetTransform().SetPosition(ReverseStartEnd ? entrancePos : exitPos);
    if (LegendExit) LegendExit->GetTransform().SetPosition(ReverseStartEnd ? exitPos : entrancePos);
}

void MazeGenerator::InitValues() {
    // Odd sizes drop to the even number below and small ones rise to 4: 7 becomes 6, 5 becomes 4,
    // and 3, 0 or a negative becomes 4. Even counts are what give CreateCentre a true 2 x 2
    // middle. The fields themselves are changed, so callers can read back the size used.
    if (mazeRows % 2 != 0) --mazeRows;
    if (mazeColumns % 2 != 0) --mazeColumns;
    if (mazeRows <= 3) mazeRows = 4;
    if (mazeColumns <= 3) mazeColumns = 4;
    cellSize = cellPrefab ? cellPrefab->Root().GetTransform().LocalScale().x : 1.0f;

    if (tr_mazeRoot) tr_mazeRoot->Destroy();
    SceneObject& root = SceneObject::Create("level XYZ");
    tr_mazeRoot = &root;
    SceneObject& parenting = SceneObject::Create("Maze Parent", &root);
    // The turned frame stands the navigation ground up in the x-y plane where the cells lie, which
    // is why the floor box takes its row count in z.
    parenting.GetTransform().SetLocalEulerAngles({-90, 90, 90});
    parenting.AddComponent<engine::BoxCollider3D>().center = {0, -0.1f, 0};
    auto& surface = parenting.AddComponent<engine::NavMeshSurface>();
    surface.agentTypeID = TavrinExtensions::GetAgenTypeIDByName("2D");
    surface.overrideTileSize = true;
    surface.tileSize = 1024;
    surface.collectObjects = engine::NavMeshCollectObjects::Children;
    tr_MazeParenting = &parenting;
    NavSurface = &surface;

    SceneObject& legends = SceneObject::Create("MapLegends", &root);
    // Cleared first, so a marker template that fails to load leaves null and CreateLayout skips
    // that marker instead of using the last build's.
    LegendExit = nullptr;
    LegendStartPos = nullptr;
    if (auto* t = engine::Resources::Load<engine::Template>("MapLegend"))
        if (SceneObject* marker = engine::Instantiate(*t, &legends.GetTransform()))
            LegendExit = marker->GetComponent<MapLegend>();
    if (auto* t = engine::Resources::Load<engine::Template>("MapLegendStartPos"))
        if (SceneObject* marker = engine::Instantiate(*t, &legends.GetTransform()))
            LegendStartPos = marker->GetComponent<MapLegendStartPos>();

    // Created unparented at the origin and attached with its world pose kept, so it does not take
    // on the parent's turn. Cell positions can then be given in plain x and y.
    SceneObject& maze = SceneObject::Create("Maze");
    maze.GetTransform().SetPosition({0, 0, 0});
    maze.SetParent(&parenting, /*keepWorld=*/true);
    mazeParent = &maze;

    // Each plain pointer to a cell is dropped before cells_ frees the cells at the end.
    allCells.Clear();
    unvisited.clear();
    stack.clear();
    edgeCells.clear();
    std::fill(std::begin(centreCells), std::end(centreCells), nullptr);
    currentCell = checkCell = ExitCell = EnterCell = nullptr;
    cells_.clear();
}

void MazeGenerator::GenerateCell(Vector2 pos, Vector2 keyPos) {
    auto owned = std::make_unique<Cell>();
    Cell* cell = owned.get();
    // The vector holds pointers, so a Cell keeps its address while the vector grows; the map and
    // lists depend on this.
    cells_.push_back(std::move(owned));
    cell->gridPos = keyPos;
    if (cellPrefab) {
        engine::Quaternion rotation = cellPrefab->Root().GetTransform().LocalRotation();
        cell->cellObject =
            engine::Instantiate(*cellPrefab.Get(), Vector3{pos.x, pos.y, 0}, rotation,
                                mazeParent ? &mazeParent->GetTransform() : nullptr);
    }
    if (SceneObject* o = cell->cellObject.Get()) {
        o->SetName("Cell - X:" + Whole(keyPos.x) + " Y:" + Whole(keyPos.y));
        cell->cScript = o->GetComponent<CellScript>();
        if (disableCellSprite) {
            // Any sprite drawer on the cell itself; the walls keep theirs.
            for (size_t i = 0; i < o->ComponentCount(); ++i)
                if (o->ComponentAt(i).TypeName() == "SpriteRenderer")
                    o->ComponentAt(i).SetEnabled(false);
        }
    }
    allCells.Add(keyPos, cell);
    unvisited.push_back(cell);
}

void MazeGenerator::FindEdgeCells() {
    edgeCells.clear();
    for (Cell* cell : allCells.InOrder()) {
        const int x = static_cast<int>(std::lround(cell->gridPos.x));
        const int y = static_cast<int>(std::lround(cell->gridPos.y));
        // Corners meet two conditions but are added once. A 4 x 6 grid has 24 cells, 8 of them
        // inside, which leaves 16 here.
        if (x == 1 || x == mazeColumns || y == 1 || y == mazeRows) edgeCells.push_back(cell);
    }
}

void MazeGenerator::CreateCentre() {
    const float cx = static_cast<float>(mazeColumns / 2), cy = static_cast<float>(mazeRows / 2);
    struct Room {
        Vector2 key;
        int wallA, wallB;
    } const room[4] = {
        {{cx, cy + 1}, 4, 2}, {{cx + 1, cy + 1}, 4, 1}, {{cx, cy}, 3, 2}, {{cx + 1, cy}, 3, 1}};
    // Each cell loses the two walls that face its neighbours in the room. On a 4 x 6 grid cx is 2
    // and cy is 3, so the upper left cell is (2, 4) and opens down and right.
    for (int i = 0; i < 4; ++i) {
        centreCells[i] = allCells.Find(room[i].key);
        RemoveWall(centreCells[i]->cScript.Get(), room[i].wallA);
        RemoveWall(centreCells[i]->cScript.Get(), room[i].wallB);
    }
    // The walk starts from one random cell of the room. The other three count as visited, so
    // corridors leave the room through that cell alone.
    currentCell = centreCells[engine::Random::Range(0, 4)];
    for (Cell* cell : centreCells)
        if (cell != currentCell) RemoveUnvisited(cell);
    Vector3 sum;
    for (Cell* cell : centreCells)
        if (cell->cellObject) sum += cell->cellObject->GetTransform().Position();
    // The mean of the four positions is the point where the cells meet.
    entrancePos = sum / 4.0f;
}

// A cell is entered only while unvisited and one passage is opened on entering it, so no loops
// form. At a dead end the walk steps back along the stack until a cell with an unvisited neighbour
// turns up: after A, B, C with C blocked, it tries B again, then A.
void MazeGenerator::RunAlgorithm() {
    RemoveUnvisited(currentCell);
    while (!unvisited.empty()) {
        std::vector<Cell*> n = GetUnvisitedNeighbours(*currentCell);
        if (!n.empty()) {
            checkCell =
                n[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(n.size())))];
            // The cell being left is pushed before moving on, so its remaining neighbours can be
            // tried later.
            stack.push_back(currentCell);
            CompareWalls(*currentCell, *checkCell);
            currentCell = checkCell;
            RemoveUnvisited(currentCell);
        } else if (!stack.empty()) {
            currentCell = stack.back();
            stack.pop_back();
        } else {
            break;  // cannot happen on a connected grid; never spin
        }
    }
}

std::vector<MazeGenerator::Cell*> MazeGenerator::GetUnvisitedNeighbours(const Cell& curCell) const {
    std::vector<Cell*> out;
    for (const Vector2& offset : neighbourPositions) {
        Cell* cell = allCells.Find(curCell.gridPos + offset);
        // The second search keeps a neighbour from being listed twice, which would double its
        // odds. The list follows the order of neighbourPositions, so reordering that array changes
        // the maze for a given seed.
        if (cell && std::find(unvisited.begin(), unvisited.end(), cell) != unvisited.end() &&
            std::find(out.begin(), out.end(), cell) == out.end())
            out.push_back(cell);
    }
    return out;
}

// Neighbouring cells each have their own wall on the shared side, so both must open. From (2, 3)
// to (3, 3) the new cell loses wall 1 and the old one wall 2. The cells must be direct neighbours,
// since x is compared first and a diagonal pair would open sideways.
void MazeGenerator::CompareWalls(Cell& cCell, Cell& nCell) {
    const Vector2 c = cCell.gridPos, n = nCell.gridPos;
    if (n.x < c.x) {
        RemoveWall(nCell.cScript.Get(), 2);
        RemoveWall(cCell.cScript.Get(), 1);
    } else if (n.x > c.x) {
        RemoveWall(nCell.cScript.Get(), 1);
        RemoveWall(cCell.cScript.Get(), 2);
    } else if (n.y > c.y) {
        RemoveWall(nCell.cScript.Get(), 4);
        RemoveWall(cCell.cScript.Get(), 3);
    } else if (n.y < c.y) {
        RemoveWall(nCell.cScript.Get(), 3);
        RemoveWall(cCell.cScript.Get(), 4);
    }
}

void MazeGenerator::RemoveWall(CellScript* cScript, int wallID) {
    if (!cScript) return;
    engine::Ref<SceneObject>* walls[] = {&cScript->wallL, &cScript->wallR, &cScript->wallU,
                                         &cScript->wallD};
    if (wallID < 1 || wallID > 4) return;
    // Walls are switched off, not destroyed; LevelFile recognises an opened wall by its inactive
    // state.
    if (SceneObject* wall = walls[wallID - 1]->Get()) wall->SetActive(false);
}

void MazeGenerator::RemoveEdgeWall(Cell& nCell) {
    const int x = static_cast<int>(std::lround(nCell.gridPos.x));
    const int y = static_cast<int>(std::lround(nCell.gridPos.y));
    // Columns are tested before rows, so the corner (1, 1) opens to the left and not downwards.
    // The last branch takes the bottom row for granted: an inner cell passed here would lose its
    // lower wall.
    if (x == 1)
        RemoveWall(nCell.cScript.Get(), 1);
    else if (x == mazeColumns)
        RemoveWall(nCell.cScript.Get(), 2);
    else if (y == mazeRows)
        RemoveWall(nCell.cScript.Get(), 3);
    else
        RemoveWall(nCell.cScript.Get(), 4);
}

void MazeGenerator::MakeExit() {
    std::vector<Cell*> candidates;
    // With a centre room EnterCell is null, so the whole border stays in the running.
    for (Cell* cell : edgeCells)
        if (cell != EnterCell) candidates.push_back(cell);
    std::vector<std::pair<float, Cell*>> keyed;
    keyed.reserve(candidates.size());
    engine::NavMeshPath path;  // one path object for every candidate
    for (Cell* cell : candidates) {
        Vector3 from = cell->cellObject ? cell->cellObject->GetTransform().Position() : Vector3{};
        engine::NavMesh::CalculatePath(from, entrancePos, engine::NavMesh::kAllAreas, path);
        // A path with fewer than two corners has no length to measure and counts as 0, which ranks
        // the cell among the nearest.
        keyed.emplace_back(path.Corners().size() < 2 ? 0.0f : path.Length(), cell);
    }
    // Stable sorting keeps equal distances in border order, so ties do not upset a repeatable
    // maze.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    const int count = static_cast<int>(keyed.size());
    const float r = engine::Random::Range(ExitLongRandom.x, ExitLongRandom.y);
    // Turns the drawn fraction into a rank. With 16 candidates 0.5 picks index 8, while 1.0 would
    // give 16 and is held to 15.
    const int index = std::clamp(static_cast<int>(r * static_cast<float>(count)), 0, count - 1);
    ExitCell = keyed[static_cast<size_t>(index)].second;
    RemoveEdgeWall(*ExitCell);
    engine::Log::Info("Maze generation finished.");
}

// A cell already removed is ignored, which lets RunAlgorithm remove the entrance cell a second
// time.
void MazeGenerator::RemoveUnvisited(Cell* cell) {
    auto it = std::find(unvisited.begin(), unvisited.end(), cell);
    if (it != unvisited.end()) unvisited.erase(it);
}

}  // namespace ropemaze
