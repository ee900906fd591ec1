#pragma once
// Plays the level that is loaded in the game scene with the bot finger, through the game's
// real input path: it presses the virtual finger on the hand, drags it along a planned route
// at a player's pace, lets go once the hand has taken the item (or the runner has set off),
// waits for the return, and goes again until the level has an outcome.

#include <functional>
#include <string>

#include "app/autoplay/AutoplayOptions.h"
#include "app/autoplay/AutoplayReport.h"
#include "app/autoplay/BotFinger.h"
#include "app/autoplay/LevelMap.h"
#include "engine/core/Vector.h"

namespace ropemaze {
class GameManager;
class HandDrag;
}  // namespace ropemaze

namespace ropemaze_app {

class RoutePlanner;

class LevelBot {
public:
    // `frame` runs one frame of the game and returns false once the level's time is up.
    LevelBot(PlayGoal goal, float frameSeconds, std::function<bool()> frame, FingerPace pace = {});

    // Plays until the outcome, then on through the result panel's opening, and fills `out`
    // but its level number. Its frames and seconds run from the scene load to the outcome
    // (to the failure, for a level that failed): the frames after it are not counted.
    void Play(LevelOutcome& out);

private:
    void Fail(LevelOutcome& out, std::string why);
    // One frame; notes the coins and the result the moment the outcome is decided.
    bool Frame();
    bool Until(const std::function<bool()>& done, float seconds);
    // Presses on the hand and drags it along a leg to an item (or the goal); false with `why`
    // when the hand would not follow.
    bool Drag(const RoutePlanner& planner, std::string& why);
    // Lets go of the finger; true when `why` is empty.
    bool Released(const std::string& why);
    bool Ending() const;
    engine::Vector3 HandPosition() const;
    // Where the finger presses to take the hand.
    engine::Vector2 PressPoint() const;
    engine::Vector2 ToScreen(engine::Vector3 world) const;
    // The touch cells of each item still to bring back (or of the goal).
    std::vector<std::vector<int>> RemainingTargets() const;

    PlayGoal goal_;
    float dt_;
    std::function<bool()> frame_;
    FingerPace pace_;
    ropemaze::GameManager* game_ = nullptr;
    ropemaze::HandDrag* hand_ = nullptr;
    LevelMap map_;
    std::string restNote_;  // where the hand waits, when that is not the entrance cell
    bool decided_ = false;
    bool won_ = false;
    int goldAtEnd_ = 0;
    int frames_ = 0;
    int framesAtEnd_ = 0;
};

}  // namespace ropemaze_app
