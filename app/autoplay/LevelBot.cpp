#include "app/autoplay/LevelBot.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "app/autoplay/AdvertCloser.h"
#include "app/autoplay/RoutePlanner.h"
#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WholeNumberText.h"
#include "engine/input/Input.h"
#include "src/game/GameManager.h"
#include "src/game/model/LevelPrefab.h"
#include "src/player/UserData.h"
#include "src/rope/HandDrag.h"
#include "src/rope/InputController.h"

namespace ropemaze_app {

using ropemaze::GameState;

namespace {

// Game time allowed for the level title before play, for one return along a long rope at
// the return speed, for a hand that stands on its target without taking it, for the hand's
// jump back to its start pose after a return (0.05 s) and for the result after the outcome.
// Once the result is there the level runs on long enough for its panel to open and the
// reward to be paid, so the last frames (and their screenshots) show the result.
constexpr float kStartSeconds = 10;
constexpr float kReturnSeconds = 240;
constexpr float kNoTakeSeconds = 2;
constexpr float kSettleSeconds = 0.3f;
constexpr float kEndSeconds = 5;
constexpr float kResultSeconds = 1.5f;
constexpr float kAdvertSeconds = 30;  // a full-screen advert's countdown and its close
constexpr int kPressFrames = 1;       // the pressed body settles before the drag is planned

// "level 12" -> 12: the layout copy keeps the name of the layout it was made from; -1 for a
// name without a number at its end.
int RealIndex(std::string_view layoutName) {
    const size_t space = layoutName.rfind(' ');
    int index = -1;
    if (space != std::string_view::npos)
        engine::ParseWholeNumber(layoutName.substr(space + 1), index);
    return index;
}

}  // namespace

LevelBot::LevelBot(PlayGoal goal, float frameSeconds, std::function<bool()> frame, FingerPace pace)
    : goal_(goal), dt_(frameSeconds), frame_(std::move(frame)), pace_(pace) {}

void LevelBot::Fail(LevelOutcome& out, std::string why) {
    out.result = "failed";
    out.note = std::move(why) + restNote_;
    out.frames = frames_;
    out.seconds = static_cast<float>(frames_) * dt_;
}

bool LevelBot::Ending() const {
    return game_ && game_->IsEnding();
}

bool LevelBot::Frame() {
    const bool more = frame_();
    ++frames_;
    // The reward paid after the outcome is not the level's own, and a trap touched after the
    // last delivery no longer changes the result: both are read when the outcome falls.
    if (!decided_ && Ending()) {
        decided_ = true;
        won_ = game_->isWin;
        goldAtEnd_ = ropemaze::UserData::Instance().currentGold;
        framesAtEnd_ = frames_;
    }
    return more;
}

// Runs frames until `done` or `seconds` of game time.
bool LevelBot::Until(const std::function<bool()>& done, float seconds) {
    for (float t = 0; !done(); t += dt_)
        if (t > seconds || !Frame()) return false;
    return true;
}

engine::Vector3 LevelBot::HandPosition() const {
    return hand_->GetTransform().Position();
}

engine::Vector2 LevelBot::PressPoint() const {
    // The top bar's backdrops let presses through, so a hand partly under the bar is taken
    // at its centre like any other; only the bar's buttons would catch such a press.
    return ToScreen(HandPosition());
}

engine::Vector2 LevelBot::ToScreen(engine::Vector3 world) const {
    engine::Camera* cam = game_->CameraMain ? game_->CameraMain.Get() : engine::Camera::Main();
    const engine::Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

std::vector<std::vector<int>> LevelBot::RemainingTargets() const {
    std::vector<std::vector<int>> targets;
    for (const auto& item : game_->go_ItemToFind)
        if (item) targets.push_back(map_.TouchCells(item->GetTransform().Position()));
    return targets;
}

bool LevelBot::Drag(const RoutePlanner& planner, std::string& why) {
    engine::Input::PressFinger(PressPoint());
    for (int i = 0; i < kPressFrames; ++i)
        if (!Frame()) return Released(why = "out of time at the press");
    if (!hand_->EnableMove) return Released(why = "the press at the hand did not take hold of it");
    if (!game_->input || !game_->input->isSellectHand)
        return Released(why = "the press at the hand was taken by the interface");

    // Plan from where the body has settled: a hand that starts against a wall may have been
    // pushed into a cell of the maze. The nearest item goes first.
    std::optional<RouteLeg> leg =
        planner.NearestLeg(HandPosition(), map_.startCell, RemainingTargets(), goal_);
    if (!leg) {
        const int handCell = map_.graph.CellAt(HandPosition());
        return Released(why = "no route from cell " +
                              std::to_string(handCell < 0 ? map_.startCell : handCell) +
                              " to an item");
    }

    std::vector<engine::Vector3> route{HandPosition()};
    route.insert(route.end(), leg->points.begin(), leg->points.end());
    BotFinger finger(route, pace_);
    // The input controller keeps the hand at the offset the finger had from it at the press.
    const engine::Vector3 offset = game_->input->posOffset;
    const engine::Vector3 flatOffset{offset.x, offset.y, 0};
    float sinceArrived = 0;
    for (;;) {
        if (Ending() || hand_->IsMoveBack()) break;  // taken, the run started, or the outcome
        if (finger.Stalled()) {
            why = "the hand got stuck in cell " + std::to_string(map_.graph.CellAt(HandPosition()));
            break;
        }
        if (finger.Arrived() && (sinceArrived += dt_) > kNoTakeSeconds) {
            why =
                "the hand reached cell " + std::to_string(leg->cells.back()) + " but took nothing";
            break;
        }
        engine::Input::MoveFinger(ToScreen(finger.Step(HandPosition(), dt_) + flatOffset));
        if (!Frame()) {
            why = "out of time while dragging";
            break;
        }
    }
    return Released(why);
}

bool LevelBot::Released(const std::string& why) {
    engine::Input::ReleaseFinger();
    Frame();
    return why.empty();
}

void LevelBot::Play(LevelOutcome& out) {
    auto started = [&] {
        game_ = ropemaze::GameManager::Instance();
        return game_ && game_->State == GameState::Playing;
    };
    if (!Until(started, kStartSeconds)) return Fail(out, "the level never came into play");
    hand_ = game_->go_hand.Get();
    ropemaze::LevelPrefab* layout = game_->CurrentLevelPrefab.Get();
    if (!hand_ || !layout) return Fail(out, "the scene has no hand or no level layout");
    map_ = LevelMap::Read(*layout);
    out.mode = std::string(ropemaze::EnumName(map_.mode));
    out.realIndex = RealIndex(layout->Owner().Name());
    const int goldAtStart = ropemaze::UserData::Instance().currentGold;

    // A find-item hand that waits inside a maze cell other than the entrance cell starts
    // every drag and ends every return there: said with any level that does not go as asked.
    const int restCell = map_.graph.CellAt(HandPosition());
    if (map_.mode == ropemaze::GamePlayType::FindItemInMaze && restCell >= 0 &&
        restCell != map_.startCell) {
        const bool trapped = std::find(map_.trapCells.begin(), map_.trapCells.end(), restCell) !=
                             map_.trapCells.end();
        restNote_ = "; the hand waits in cell " + std::to_string(restCell) +
                    ", not the entrance cell " + std::to_string(map_.startCell) +
                    (trapped ? ", where a trap is touched" : "");
    }

    RoutePlanner planner(map_.graph, map_.enterFrom, map_.trapCells);
    if (goal_ == PlayGoal::Lose && !planner.HasTraps()) {
        out.result = "skipped";
        out.note = "no trap to lose on";
        out.frames = frames_;
        out.seconds = static_cast<float>(frames_) * dt_;
        return;
    }
    // Each drag delivers one item (or runs once); a few spare tries cover an item taken on
    // the way to another.
    const int maxDrags = static_cast<int>(map_.targets.size()) + 3;
    for (int drags = 0; !Ending(); ++drags) {
        if (RemainingTargets().empty()) {
            if (!Until([&] { return Ending(); }, 1))
                return Fail(out, "every item is back but the level goes on");
            break;
        }
        if (drags == maxDrags)
            return Fail(out, "no outcome after " + std::to_string(drags) + " drags");
        std::string why;
        if (!Drag(planner, why)) return Fail(out, why);
        // The return along the rope (or the run), then the hand's jump back to its start.
        if (!Until([&] { return Ending() || !hand_->IsMoveBack(); }, kReturnSeconds))
            return Fail(out, "the return along the rope never ended");
        Until([&] { return Ending(); }, kSettleSeconds);
    }
    out.coins = goldAtEnd_ - goldAtStart;
    out.frames = framesAtEnd_;
    out.seconds = static_cast<float>(framesAtEnd_) * dt_;
    out.result = won_ ? "win" : "lose";
    if (won_ != (goal_ == PlayGoal::Win) && !restNote_.empty()) out.note = restNote_.substr(2);
    // The end of the level: its result shows two seconds after the outcome.
    if (!Until([&] { return game_->State == GameState::End; }, kEndSeconds)) {
        out.note = "the level's result never showed";
        return;
    }
    // An advert between the level and its payout is closed like a player closes it.
    if (!Until([] { return !AdvertCloser::AdvertUp(); }, kAdvertSeconds)) {
        out.note = "the advert after the level never closed";
        return;
    }
    Until([] { return false; }, kResultSeconds);
}

}  // namespace ropemaze_app
