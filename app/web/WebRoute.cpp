/*
 * Takes the hand, the layout and a camera from the running game, reads the layout into a map, asks
 * the planner for one leg and projects its points to the screen. A step that lacks what it needs
 * returns the still empty array.
 */
#include "app/web/WebRoute.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "app/autoplay/LevelMap.h"
#include "app/autoplay/RoutePlanner.h"
#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "src/game/GameManager.h"
#include "src/game/model/LevelPrefab.h"
#include "src/rope/HandDrag.h"

namespace ropemaze_app {

std::string WebRouteJson() {
    nlohmann::json points = nlohmann::json::array();
    ropemaze::GameManager* game = ropemaze::GameManager::Instance();
    if (!game) return points.dump();
    engine::Camera* camera = game->CameraMain ? game->CameraMain.Get() : engine::Camera::Main();
    ropemaze::HandDrag* hand = game->go_hand.Get();
    ropemaze::LevelPrefab* layout = game->CurrentLevelPrefab.Get();
    if (!camera || !hand || !layout) return points.dump();

    const LevelMap map = LevelMap::Read(*layout);
    // One set of cells per item. Null entries are skipped, so an index here need not match one in
    // go_ItemToFind.
    std::vector<std::vector<int>> targets;
    for (const auto& item : game->go_ItemToFind)
        if (item) targets.push_back(map.TouchCells(item->GetTransform().Position()));
    const RoutePlanner planner(map.graph, map.enterFrom, map.trapCells);
    const engine::Vector3 from = hand->GetTransform().Position();
    const std::optional<RouteLeg> leg =
        planner.NearestLeg(from, map.startCell, targets, PlayGoal::Win);
    if (!leg) return points.dump();

    auto add = [&](engine::Vector3 world) {
        const engine::Vector3 s = camera->WorldToScreenPoint(world);
        // As points is an array, the braced pair is appended as one nested [x, y] element.
        points.push_back({s.x, s.y});
    };
    add(from);
    for (const engine::Vector3& p : leg->points) add(p);
    return points.dump();
}

}  // namespace ropemaze_app
