#pragma once
// The hints the first levels carry for a new player: on the first level, how to drag the
// dog's head from the entrance to the ball; on the first maze-runner level, and on the first
// level where the dog carries an item past a trap, a spotlight on what is new there.

#include "src/maze/LevelPlan.h"

namespace engine {
class SceneObject;
}

namespace ropemaze {

class LevelHints {
public:
    // Adds the hint of the level `plan` describes to its built layout `root`, if it has one.
    static void Add(const LevelPlan& plan, engine::SceneObject& root);

    static constexpr const char* kDragMessage = "Drag the dog's head to the ball";
    static constexpr const char* kTrapMessage =
        "Keep the dog away from traps: one touch and the "
        "level is lost!";
    static constexpr const char* kRunnerMessage =
        "Draw a path from the dog to the flag with your finger, and the dog runs along it";
};

}  // namespace ropemaze
