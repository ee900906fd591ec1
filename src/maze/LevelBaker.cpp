#include "src/maze/LevelBaker.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numeric>
#include <sstream>

#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"
#include "src/game/model/LevelPace.h"
#include "src/game/model/LevelPrefab.h"
#include "src/game/model/MapLegend.h"
#include "src/maze/LevelCheck.h"
#include "src/maze/LevelFile.h"
#include "src/maze/LevelHints.h"
#include "src/maze/MazeGenerator.h"
#include "src/maze/MazeGraph.h"

namespace ropemaze {

using engine::SceneObject;

namespace {

// Side branches: the cells off the routes, grouped by where they leave a route.
struct Branches {
    std::vector<int> id;     // per cell: branch number, -1 on a route
    std::vector<int> depth;  // per cell: steps from the route
    int count = 0;
};

Branches FindBranches(const MazeGraph& g, const std::vector<bool>& onRoute) {
    Branches b;
    b.id.assign(static_cast<size_t>(g.CellCount()), -1);
    b.depth.assign(static_cast<size_t>(g.CellCount()), 0);
    for (int c = 0; c < g.CellCount(); ++c) {
        if (!onRoute[static_cast<size_t>(c)]) continue;
        for (int root : g.Neighbours(c)) {
            if (onRoute[static_cast<size_t>(root)] || b.id[static_cast<size_t>(root)] >= 0)
                continue;
            const int branch = b.count++;
            std::vector<int> frontier{root};
            b.id[static_cast<size_t>(root)] = branch;
            b.depth[static_cast<size_t>(root)] = 1;
            while (!frontier.empty()) {
                int cell = frontier.back();
                frontier.pop_back();
                for (int n : g.Neighbours(cell)) {
                    if (onRoute[static_cast<size_t>(n)] || b.id[static_cast<size_t>(n)] >= 0)
                        continue;
                    b.id[static_cast<size_t>(n)] = branch;
                    b.depth[static_cast<size_t>(n)] = b.depth[static_cast<size_t>(cell)] + 1;
                    frontier.push_back(n);
                }
            }
        }
    }
    return b;
}

template <class T>
void Shuffle(std::vector<T>& v, engine::RandomStream& rng) {
    for (size_t i = v.size(); i > 1; --i)
        std::swap(v[i - 1], v[static_cast<size_t>(rng.Range(0, static_cast<int>(i)))]);
}

class Placer {
public:
    Placer(const LevelPlan& plan, SceneObject& root, const MazeGraph& graph)
        : plan_(plan),
          root_(root),
          graph_(graph),
          rng_(plan.seed ^ 0x9E3779B9u),
          used_(static_cast<size_t>(graph.CellCount()), false) {}

    bool Place(MazeGenerator& gen, std::string& error);

private:
    MapLegend* AddMarker(const engine::Template& marker, const std::string& name, int cell,
                         MapObjectType type);

    const LevelPlan& plan_;
    SceneObject& root_;
    const MazeGraph& graph_;
    engine::RandomStream rng_;
    std::vector<bool> used_;  // one marker per cell
};

MapLegend* Placer::AddMarker(const engine::Template& marker, const std::string& name, int cell,
                             MapObjectType type) {
    SceneObject* legends = root_.Find("MapLegends");
    SceneObject* o = engine::Instantiate(marker, &legends->GetTransform());
    MapLegend* legend = o ? o->GetComponent<MapLegend>() : nullptr;
    if (!legend) return nullptr;
    o->SetName(name);
    o->GetTransform().SetPosition(graph_.Centre(cell));
    legend->ObjectType = type;
    used_[static_cast<size_t>(cell)] = true;
    return legend;
}

bool Placer::Place(MazeGenerator& gen, std::string& error) {
    auto* markerTemplate = engine::Resources::Load<engine::Template>("MapLegend");
    if (!markerTemplate || !gen.LegendExit || !gen.LegendStartPos) {
        error = "the marker templates \"MapLegend\" and \"MapLegendStartPos\" are missing";
        return false;
    }
    const int start = graph_.CellAt(gen.LegendStartPos->GetTransform().Position());
    const int goal = graph_.CellAt(gen.LegendExit->GetTransform().Position());
    if (start < 0 || goal < 0) {
        error = "the generator's markers lie outside the maze";
        return false;
    }
    used_[static_cast<size_t>(start)] = used_[static_cast<size_t>(goal)] = true;

    auto& layout = root_.AddComponent<LevelPrefab>();
    layout.GameMode = plan_.mode;
    layout.MazeSize = {graph_.Columns(), graph_.Rows()};
    layout.StartPos = graph_.Centre(start);
    layout.EnterFrom = graph_.OpenSide(start);
    layout.spr_background = engine::Resources::Load<engine::Sprite>(plan_.background);
    gen.LegendExit->Owner().SetName("Target 1");
    gen.LegendExit->ObjectType = MapObjectType::PickupItem;
    layout.go_Targets.push_back(gen.LegendExit.Get());

    // More items at dead ends far from the start.
    const std::vector<int> fromStart = graph_.Distances(start);
    std::vector<int> targets{goal};
    std::vector<int> ends;
    for (int c = 0; c < graph_.CellCount(); ++c)
        if (graph_.Neighbours(c).size() == 1 && !used_[static_cast<size_t>(c)]) ends.push_back(c);
    std::stable_sort(ends.begin(), ends.end(), [&](int a, int b) {
        return fromStart[static_cast<size_t>(a)] > fromStart[static_cast<size_t>(b)];
    });
    for (int i = 1; i < plan_.items && !ends.empty(); ++i) {
        const int pickFrom = std::max(1, static_cast<int>(ends.size()) / 2);
        const auto at = ends.begin() + rng_.Range(0, pickFrom);
        const int cell = *at;
        ends.erase(at);
        layout.go_Targets.push_back(AddMarker(*markerTemplate, "Target " + std::to_string(i + 1),
                                              cell, MapObjectType::PickupItem));
        targets.push_back(cell);
    }

    // The routes the player has to take; traps stay off them.
    std::vector<bool> onRoute(static_cast<size_t>(graph_.CellCount()), false);
    std::vector<int> longest;
    for (int t : (plan_.mode == GamePlayType::MazeRunner ? std::vector<int>{goal} : targets)) {
        std::vector<int> route = graph_.Route(start, t);
        for (int c : route) onRoute[static_cast<size_t>(c)] = true;
        if (route.size() > longest.size()) longest = route;
    }
    // The walls may push the pressed hand into the cell beside the opening: the way from
    // there is one the player may have to take too.
    if (plan_.mode != GamePlayType::MazeRunner)
        for (int from : LevelCheck::HandStartCells(graph_, layout.StartPos, layout.EnterFrom))
            if (from != start)
                for (int t : targets)
                    for (int c : graph_.Route(from, t)) onRoute[static_cast<size_t>(c)] = true;
    Branches branches = FindBranches(graph_, onRoute);
    std::vector<int> order(static_cast<size_t>(branches.count));
    std::iota(order.begin(), order.end(), 0);
    Shuffle(order, rng_);

    // Traps: one per side branch, at its mouth or a step inside, but never where the dog's
    // head passes on its way home with the item (beside the opening), which no play avoids.
    std::vector<bool> noTrap = used_;
    if (plan_.mode != GamePlayType::MazeRunner)
        for (int c : LevelCheck::HomeStretchCells(graph_, layout.StartPos, layout.EnterFrom))
            noTrap[static_cast<size_t>(c)] = true;
    std::vector<bool> trapped(static_cast<size_t>(branches.count), false);
    int traps = 0;
    for (int branch : order) {
        if (traps >= plan_.traps || plan_.trapIds.empty()) break;
        const int wantDepth = plan_.index >= 20 ? rng_.Range(1, 3) : 1;
        int cell = -1;
        for (int c = 0; c < graph_.CellCount() && cell < 0; ++c)
            if (branches.id[static_cast<size_t>(c)] == branch &&
                branches.depth[static_cast<size_t>(c)] == wantDepth &&
                !noTrap[static_cast<size_t>(c)])
                cell = c;
        for (int c = 0; c < graph_.CellCount() && cell < 0; ++c)
            if (branches.id[static_cast<size_t>(c)] == branch && !noTrap[static_cast<size_t>(c)])
                cell = c;
        if (cell < 0) continue;
        MapLegend* trap = AddMarker(*markerTemplate, "Trap " + std::to_string(++traps), cell,
                                    MapObjectType::Trap);
        trap->ItemId = plan_.trapIds[static_cast<size_t>(
            rng_.Range(0, static_cast<int>(plan_.trapIds.size())))];
        layout.go_Traps.push_back(trap);
        noTrap[static_cast<size_t>(cell)] = true;
        trapped[static_cast<size_t>(branch)] = true;
    }

    // Coins along the longest route, evenly spaced, then at the far ends of free branches.
    int coins = 0;
    auto addCoin = [&](int cell, int value) {
        MapLegend* coin = AddMarker(*markerTemplate, "Coin " + std::to_string(++coins), cell,
                                    MapObjectType::Coin);
        coin->CoinValue = value;
        layout.go_Coins.push_back(coin);
    };
    for (int k = 1; k <= plan_.routeCoins; ++k) {
        const size_t at =
            longest.size() * static_cast<size_t>(k) / static_cast<size_t>(plan_.routeCoins + 1);
        if (at < longest.size() && !used_[static_cast<size_t>(longest[at])])
            addCoin(longest[at], plan_.coinValue);
    }
    int detours = 0;
    for (int branch : order) {
        if (detours >= plan_.detourCoins) break;
        if (trapped[static_cast<size_t>(branch)]) continue;
        int deepest = -1;
        for (int c = 0; c < graph_.CellCount(); ++c)
            if (branches.id[static_cast<size_t>(c)] == branch && !used_[static_cast<size_t>(c)] &&
                (deepest < 0 || branches.depth[static_cast<size_t>(c)] >
                                    branches.depth[static_cast<size_t>(deepest)]))
                deepest = c;
        if (deepest < 0) continue;
        addCoin(deepest, plan_.coinValue * 2);
        ++detours;
    }
    if (coins == 0) {
        // A maze too small for the spacing above still gets its coin.
        for (int c : longest)
            if (!used_[static_cast<size_t>(c)]) {
                addCoin(c, plan_.coinValue);
                break;
            }
    }
    return true;
}

// A border-to-border maze is open at both ends. Left so, the hand (or a drawn path) could
// leave by the start's opening and come in at the goal's round the outside of the maze, past
// every trap. The goal is reached from inside, so only the start keeps its opening.
void CloseGoalOpening(MazeGenerator& gen) {
    if (gen.MazeGenerateStyle != MazeStyle::EdgeToEdge || !gen.EnterCell || !gen.ExitCell) return;
    MazeGenerator::Cell& goal = *(gen.ReverseStartEnd ? gen.ExitCell : gen.EnterCell);
    CellScript* walls = goal.cScript.Get();
    if (!walls) return;
    // The same side the generator opened: left, right, top, then bottom.
    const int x = static_cast<int>(goal.gridPos.x), y = static_cast<int>(goal.gridPos.y);
    engine::Ref<SceneObject>& wall = x == 1                 ? walls->wallL
                                     : x == gen.mazeColumns ? walls->wallR
                                     : y == gen.mazeRows    ? walls->wallU
                                                            : walls->wallD;
    if (wall) wall->SetActive(true);
}

// The pace of the level's path runs: the head's return with an item, and the runner's run,
// each about as long as the level's longest route, so the wait after a fetch or a finished
// drawing stays short in a big maze and calm in a small one.
void SetPace(SceneObject& root, const MazeGraph& graph) {
    const LevelPrefab* layout = root.GetComponent<LevelPrefab>();
    if (!layout) return;
    constexpr float kReturnSeconds = 2.0f, kRunSeconds = 2.5f;
    // The body runs on from the opening to the dog's collar, about a cell.
    constexpr float kOutsideStretch = 1.0f;
    constexpr float kSlowest = 2.5f, kSlowestRun = 5.0f;  // a tiny maze does not crawl
    constexpr float kFastestRun = 40.0f;  // the runner is still seen running, not jumping
    const int start = graph.CellAt(layout->StartPos);
    float longest = 0;
    for (const auto& target : layout->go_Targets) {
        const MapLegend* m = target.Get();
        if (!m || start < 0) continue;
        const int cell = graph.CellAt(m->GetTransform().Position());
        const size_t steps = cell < 0 ? 0 : graph.Route(start, cell).size();
        longest =
            std::max(longest, steps > 0 ? static_cast<float>(steps - 1) * graph.CellSize() : 0.0f);
        if (layout->GameMode == GamePlayType::MazeRunner) break;  // only the first is the goal
    }
    auto& pace = root.AddComponent<LevelPace>();
    if (layout->GameMode == GamePlayType::MazeRunner) {
        pace.runSpeed =
            std::clamp(std::round(longest / kRunSeconds * 2) / 2, kSlowestRun, kFastestRun);
    } else {
        pace.returnSpeed =
            std::max(kSlowest, std::round((longest + kOutsideStretch) / kReturnSeconds * 2) / 2);
    }
}

}  // namespace

std::string LevelBaker::BakeText(int index, std::string& why) {
    SceneObject* root = Build(PlanLevel(index), why);
    if (!root) return {};
    std::string text;
    std::vector<std::string> problems = LevelCheck::Run(*root);
    if (problems.empty()) text = LevelFile::ToText(*root);
    for (const auto& p : problems) why += (why.empty() ? "" : "; ") + p;
    root->Destroy();
    return text;
}

std::vector<std::string> LevelBaker::CheckShipped(int index) {
    const std::string path = LevelPath(index);
    auto* t = engine::Resources::Load<engine::Template>(path);
    if (!t) return {"missing or unreadable"};
    std::vector<std::string> problems;
    if (SceneObject* copy = engine::Instantiate(*t)) {
        problems = LevelCheck::Run(*copy);
        copy->Destroy();
    }
    std::string why;
    const std::string rebake = BakeText(index, why);
    std::ifstream in(engine::Resources::Root() / (path + ".json"), std::ios::binary);
    std::ostringstream file;
    file << in.rdbuf();
    if (rebake != file.str())
        problems.push_back("differs from a rebake" + (why.empty() ? "" : " (" + why + ")"));
    return problems;
}

std::string LevelBaker::LevelPath(int index) {
    return "LevelPrefabs/level " + std::to_string(index);
}

SceneObject* LevelBaker::Build(const LevelPlan& plan, std::string& error) {
    auto* cell = engine::Resources::Load<engine::Template>("MazeCell");
    if (!cell) {
        error = "the cell template \"MazeCell\" is missing";
        return nullptr;
    }
    SceneObject& holder = SceneObject::Create("maze generator");
    auto& gen = holder.AddComponent<MazeGenerator>();
    gen.cellPrefab = cell;
    gen.disableCellSprite = false;
    gen.MazeGenerateStyle = plan.style;
    gen.ReverseStartEnd = plan.reverseStartEnd;
    gen.ExitLongRandom = plan.exitRange;
    engine::Random::Seed(plan.seed);
    gen.mazeRows = plan.rows;
    gen.mazeColumns = plan.columns;
    SceneObject* root = gen.GenerateMaze();
    CloseGoalOpening(gen);
    LevelFile::Snap(*root);

    MazeGraph graph = MazeGraph::FromLayout(*root);
    Placer placer(plan, *root, graph);
    bool ok = placer.Place(gen, error);
    if (ok) SetPace(*root, graph);
    holder.Destroy();
    if (!ok) {
        root->Destroy();
        return nullptr;
    }
    LevelHints::Add(plan, *root);
    root->SetName("level " + std::to_string(plan.index));
    return root;
}

}  // namespace ropemaze
