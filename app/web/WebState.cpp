/*
 * Builds a fresh snapshot on each call by polling the engine, the profile and the home and game
 * singletons, and returns it as text. General facts go in first, with neutral values for the
 * outcome; the home screen and the game then add or overwrite their own keys. Some keys are left
 * out when their source is absent, so a reader must test for them.
 */
#include "app/web/WebState.h"

#include <nlohmann/json.hpp>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "src/game/GameManager.h"
#include "src/game/TutorialUI.h"
#include "src/player/UserData.h"
#include "src/rope/HandDrag.h"
#include "src/rope/InputController.h"
#include "src/ui/HomeScene.h"

namespace ropemaze_app {

namespace {

// The middle of a widget on screen (the interface's world space is screen pixels).
nlohmann::json WidgetCentre(const engine::SceneObject& widget) {
    // Averages two opposite corners, so (100, 200) and (300, 260) give [200, 230]. A widget
    // without a RectTransform gives JSON null.
    const auto* rect = widget.GetComponent<engine::RectTransform>();
    if (!rect) return nullptr;
    engine::Vector3 corners[4];
    rect->WorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

nlohmann::json ScreenPoint(const engine::Camera& camera, const engine::SceneObject& object) {
    engine::Vector3 p = camera.WorldToScreenPoint(object.GetTransform().Position());
    return {p.x, p.y};
}

}  // namespace

std::string WebStateJson() {
    nlohmann::json s;
    s["frame"] = engine::Time::FrameCount();
    s["scene"] = engine::Engine::HasCurrent()
                     ? engine::Engine::Current().Scenes().ActiveScene().Name()
                     : std::string();
    s["level"] = ropemaze::UserData::Instance().CurrentLevel;
    s["gold"] = ropemaze::UserData::Instance().currentGold;
    s["screen"] = {engine::Screen::Width(), engine::Screen::Height()};
    // These three stand when there is no game; the block below replaces them when there is one.
    s["state"] = "";
    s["ending"] = false;
    s["won"] = false;
    if (ropemaze::HomeScene* home = ropemaze::HomeScene::Instance(); home && home->btn_Play)
        s["play"] = WidgetCentre(home->btn_Play->Owner());
    ropemaze::GameManager* game = ropemaze::GameManager::Instance();
    engine::Camera* camera = engine::Camera::Main();
    if (game) {
        // Indexed by the numeric value of State, so the order must follow the enum. A value
        // outside 0 to 2 gives an empty string.
        static const char* const kStates[] = {"Wait", "Playing", "End"};
        const int state = static_cast<int>(game->State);
        s["state"] = state >= 0 && state < 3 ? kStates[state] : "";
        s["ending"] = game->IsEnding();
        // isWin counts only once the level is ending, so won cannot be true while ending is false.
        s["won"] = game->IsEnding() && game->isWin;
        if (ropemaze::HandDrag* hand = game->go_hand.Get()) {
            if (camera) s["hand"] = ScreenPoint(*camera, hand->Owner());
            s["carrying"] = !hand->GrabbedItemEmpty();
            s["returning"] = hand->IsMoveBack();
            s["held"] = game->input && game->input->isSellectHand;
        }
        nlohmann::json items = nlohmann::json::array();
        if (camera)
            for (const auto& item : game->go_ItemToFind)
                if (item) items.push_back(ScreenPoint(*camera, *item));
        // Written even without a camera, then as an empty array.
        s["items"] = items;
        const ropemaze::TutorialUI* hint = ropemaze::TutorialUI::Instance();
        s["hint"] = hint && hint->rct_tutUI && hint->rct_tutUI->Owner().ActiveInHierarchy();
    }
    return s.dump();
}

}  // namespace ropemaze_app
