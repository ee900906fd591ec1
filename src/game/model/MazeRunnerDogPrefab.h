#pragma once
// The component on every skin figure (in-level character or dog, the dog's head, the figure
// shown in screens): its animator and figures, the names of its screen animations, and the
// attachment points the hand and the rope use.

#include <functional>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/Figure.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace ropemaze {

class MazeRunnerDogPrefab : public engine::Component {
    ENGINE_TYPE(MazeRunnerDogPrefab)
public:
    engine::Ref<engine::Animator> anim;      // state machine of the in-level figure
    engine::Ref<engine::Figure> Skeleton;    // in-level figure, posed by the hand
    engine::Ref<engine::Figure> SkeletonUI;  // figure inside the interface; may be empty
    std::string animUI_Idle = "idle";
    std::string animUI_Win = "win_loop";
    std::string animUI_Lose = "lose_loop";
    engine::Ref<engine::SceneObject> tr_MouthHand;    // dogs: where the hand starts
    engine::Ref<engine::SceneObject> tr_MouthAppend;  // dogs: where the rope's end attaches

    // What the end-of-level pose depends on: whether the level just played has traps and
    // whether it was won. The game-scene controller installs the source; without one the
    // level counts as having no traps.
    struct LevelOutcome {
        bool hasTraps = false;
        bool won = false;
    };
    static void SetLevelOutcomeSource(std::function<LevelOutcome()> source);

    void Fields(engine::FieldVisitor& v) override;

    // Loops animUI_Idle on the interface figure, if there is one.
    void PlayAnimUIIdle();
    // Loops animUI_Win or animUI_Lose on the interface figure: the win pose when the level had
    // no traps at all or was won. `isWin` only goes to the debug log.
    void PlayAnimUIEnd(bool isWin);
};

}  // namespace ropemaze
