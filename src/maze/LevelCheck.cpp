#include "src/maze/LevelCheck.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "src/game/model/LevelPrefab.h"
#include "src/maze/MazeGraph.h"

namespace ropemaze {

namespace {

engine::Vector2 Outward(CellWallOpen side) {
    switch (side) {
        case CellWallOpen::Left:
            return {-1, 0};
        case CellWallOpen::Right:
            return {1, 0};
        case CellWallOpen::Up:
            return {0, 1};
        case CellWallOpen::Down:
            return {0, -1};
        default:
            return {0, 0};
    }
}

}  // namespace

HandPose ShippedHandPose(CellWallOpen side) {
    // The dog stands outside the opening with its mouth on the entrance cell's centre line, so
    // the hand starts in the open corridor clear of the wall ends (facing the maze when it
    // enters from the right, so mirrored); mouth and collar are the same on every dog figure.
    // The setups show the dog a little larger than its figure (kDogScale), so it reads on
    // the largest mazes' small cells.
    constexpr float kDogScale = 1.3f;
    const engine::Vector3 mouth{0.55f * kDogScale, 0.42f * kDogScale, 0},
        collar{0.2f * kDogScale, 0.42f * kDogScale, 0};
    engine::Vector3 dog{0, 0, 0};
    switch (side) {
        case CellWallOpen::Left:
            dog = {-1.4f, -0.546f, 0};
            break;
        case CellWallOpen::Right:
            dog = {1.4f, -0.546f, 0};
            break;
        case CellWallOpen::Up:
            dog = {-0.715f, 0.95f, 0};
            break;
        case CellWallOpen::Down:
            dog = {-0.715f, -1.296f, 0};
            break;
        default:
            break;
    }
    const float facing = side == CellWallOpen::Right ? -1.0f : 1.0f;
    return {dog, dog + engine::Vector3{mouth.x * facing, mouth.y, 0},
            dog + engine::Vector3{collar.x * facing, collar.y, 0}};
}

std::vector<int> LevelCheck::HomeStretchCells(const MazeGraph& g, engine::Vector3 startPos,
                                              CellWallOpen side, const LevelCheckOptions& o) {
    const HandPose pose = o.handPose ? o.handPose(side) : HandPose{};
    const engine::Vector3 from = startPos + pose.hand * g.CellSize();
    const engine::Vector3 to = startPos + pose.anchor * g.CellSize();
    // Fine steps along the stretch: it is short, and a cell corner must not be skipped.
    std::vector<int> cells;
    constexpr int kSteps = 64;
    for (int i = 0; i <= kSteps; ++i) {
        const int c = g.CellAt(from + (to - from) * (static_cast<float>(i) / kSteps));
        if (c >= 0 && std::find(cells.begin(), cells.end(), c) == cells.end()) cells.push_back(c);
    }
    return cells;
}

std::vector<int> LevelCheck::HandStartCells(const MazeGraph& g, engine::Vector3 startPos,
                                            CellWallOpen side, const LevelCheckOptions& o) {
    const HandPose pose = o.handPose ? o.handPose(side) : HandPose{};
    const engine::Vector3 hand = startPos + pose.hand * g.CellSize();
    const float r = o.handReach * g.CellSize();
    // The centre and eight points round it: the start lies near a corner at most.
    const engine::Vector3 around[] = {{0, 0, 0}, {r, 0, 0},  {-r, 0, 0}, {0, r, 0},  {0, -r, 0},
                                      {r, r, 0}, {r, -r, 0}, {-r, r, 0}, {-r, -r, 0}};
    std::vector<int> cells;
    for (const engine::Vector3& d : around) {
        const int c = g.CellAt(hand + d);
        if (c >= 0 && std::find(cells.begin(), cells.end(), c) == cells.end()) cells.push_back(c);
    }
    return cells;
}

std::vector<std::string> LevelCheck::Run(engine::SceneObject& root, const LevelCheckOptions& o) {
    std::vector<std::string> problems;
    auto* layout = root.GetComponent<LevelPrefab>();
    if (!layout) return {"the root has no LevelPrefab"};
    // Values outside their enumerations would send the level down no path at all.
    const auto mode = static_cast<int32_t>(layout->GameMode);
    if (mode != static_cast<int32_t>(GamePlayType::FindItemInMaze) &&
        mode != static_cast<int32_t>(GamePlayType::MazeRunner))
        problems.push_back("GameMode " + std::to_string(mode) + " is no kind of level");
    const auto enter = static_cast<int32_t>(layout->EnterFrom);
    if (enter < static_cast<int32_t>(CellWallOpen::Center) ||
        enter > static_cast<int32_t>(CellWallOpen::Down))
        problems.push_back("EnterFrom " + std::to_string(enter) + " is no side of the maze");
    if (!problems.empty()) return problems;
    MazeGraph g = MazeGraph::FromLayout(root);
    if (g.CellCount() == 0) return {"no maze cells under the root"};
    if (layout->MazeSize.x != g.Columns() || layout->MazeSize.y != g.Rows())
        problems.push_back("MazeSize does not match the " + std::to_string(g.Columns()) + " x " +
                           std::to_string(g.Rows()) + " cells");

    const int start = g.CellAt(layout->StartPos);
    if (start < 0) {
        problems.push_back("the start lies outside the maze");
        return problems;
    }
    const bool runner = layout->GameMode == GamePlayType::MazeRunner;
    const CellWallOpen side = g.OpenSide(start);
    if (layout->EnterFrom != CellWallOpen::Center && layout->EnterFrom != side)
        problems.push_back("EnterFrom does not name the open side of the start cell");
    if (!runner && side == CellWallOpen::Center)
        problems.push_back("a find-item level must start at an opening of the outer wall");
    // One way in: a second opening lets the player go round the outside of the maze. A
    // maze-runner start inside the maze leaves the goal's cell as the one opening.
    const int goal = layout->go_Targets.empty() || !layout->go_Targets.front()
                         ? -1
                         : g.CellAt(layout->go_Targets.front()->GetTransform().Position());
    for (int c = 0; c < g.CellCount(); ++c) {
        if (c == start || g.OpenSide(c) == CellWallOpen::Center) continue;
        if (side == CellWallOpen::Center && c == goal) continue;
        problems.push_back(
            "the outer wall is open away from the start, so the maze can be walked round");
        break;
    }

    std::vector<bool> blocked(static_cast<size_t>(g.CellCount()), false);
    for (const auto& trap : layout->go_Traps) {
        if (!trap) {
            problems.push_back("a trap marker is missing");
            continue;
        }
        const int cell = g.CellAt(trap->GetTransform().Position());
        if (cell < 0)
            problems.push_back("a trap lies outside the maze");
        else
            blocked[static_cast<size_t>(cell)] = true;
        const std::string path = "TrapPrefabs/trap " + std::to_string(trap->ItemId);
        if (!engine::Resources::Exists(path))
            problems.push_back("trap " + std::to_string(trap->ItemId) + " has no template " + path);
    }
    if (blocked[static_cast<size_t>(start)]) problems.push_back("a trap stands on the start");
    if (!runner)
        for (int c : HomeStretchCells(g, layout->StartPos, layout->EnterFrom, o))
            if (c != start && blocked[static_cast<size_t>(c)])
                problems.push_back(
                    "a trap stands where the dog's head passes on its way home, so every win is "
                    "lost");

    if (layout->go_Targets.empty())
        problems.push_back(runner ? "no goal marker" : "no item to find");
    const std::vector<int> reach = g.Distances(start, blocked);
    // Where the pressed hand may stand other than the start cell; each needs its own way in.
    std::vector<int> alsoFrom;
    if (!runner)
        for (int c : HandStartCells(g, layout->StartPos, layout->EnterFrom, o))
            if (c != start) {
                if (blocked[static_cast<size_t>(c)])
                    problems.push_back("a trap stands where the hand starts");
                else
                    alsoFrom.push_back(c);
            }
    for (size_t i = 0; i < layout->go_Targets.size() && (!runner || i == 0); ++i) {
        const auto& target = layout->go_Targets[i];
        const int cell = target ? g.CellAt(target->GetTransform().Position()) : -1;
        if (cell < 0) {
            problems.push_back("target " + std::to_string(i + 1) + " lies outside the maze");
            continue;
        }
        if (reach[static_cast<size_t>(cell)] < 0)
            problems.push_back("no route from the start to target " + std::to_string(i + 1) +
                               " avoids the traps");
        for (int from : alsoFrom)
            if (g.Distances(from, blocked)[static_cast<size_t>(cell)] < 0)
                problems.push_back("no route from the hand's start beside the opening to target " +
                                   std::to_string(i + 1) + " avoids the traps");
    }
    if (layout->go_Coins.empty()) problems.push_back("no coins");
    for (const auto& coin : layout->go_Coins)
        if (!coin || g.CellAt(coin->GetTransform().Position()) < 0)
            problems.push_back("a coin lies outside the maze");

    // Camera fit of the game scene: the maze plus the setup beside it, centred on the origin.
    const engine::Vector2 out = Outward(layout->EnterFrom);
    const float w = std::fabs(out.x) * o.setupBreadth, h = std::fabs(out.y) * o.setupBreadth;
    const float grow = 1 + 2 * o.margin;
    const float halfHeight =
        std::max((h + g.Rows()) * 0.5f * grow, (w + g.Columns()) / o.aspect * 0.5f * grow);
    const float halfWidth = halfHeight * o.aspect;
    auto visible = [&](engine::Vector3 p) {
        return std::fabs(p.x) <= halfWidth && std::fabs(p.y) <= halfHeight;
    };
    if (!visible(layout->StartPos)) problems.push_back("the hand's start is off the screen");
    // The dog waits outside the opening (find-item levels).
    const HandPose pose = o.handPose ? o.handPose(layout->EnterFrom) : HandPose{};
    const engine::Vector3 dog = layout->StartPos + pose.dog * g.CellSize();
    if (!runner && !visible(dog))
        problems.push_back("the dog's place outside the opening is off the screen");
    return problems;
}

}  // namespace ropemaze
