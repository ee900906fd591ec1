#include "src/maze/LevelHints.h"

#include "engine/core/SceneObject.h"
#include "src/game/model/LevelPrefab.h"
#include "src/game/model/MapLegend.h"
#include "src/game/model/TutorialLevel.h"

namespace ropemaze {

namespace {

// The spotlight's size in the overlay's units (a 1080-wide canvas): a cell and its margin
// on the first levels' mazes.
constexpr engine::Vector2 kFocusSize{220, 220};

// The first level from the start whose plan satisfies `has`.
template <class F>
int FirstLevelWith(F&& has, int upTo) {
    for (int i = 0; i <= upTo; ++i)
        if (has(PlanLevel(i))) return i;
    return -1;
}

}  // namespace

void LevelHints::Add(const LevelPlan& plan, engine::SceneObject& root) {
    LevelPrefab* layout = root.GetComponent<LevelPrefab>();
    if (!layout || layout->go_Targets.empty() || !layout->go_Targets[0]) return;
    // The first maze-runner level has its own hint; traps are shown where the dog first
    // carries an item past them.
    const auto hasTraps = [](const LevelPlan& p) {
        return p.traps > 0 && p.mode == GamePlayType::FindItemInMaze;
    };
    const auto isRunner = [](const LevelPlan& p) { return p.mode == GamePlayType::MazeRunner; };

    engine::SceneObject* focus = nullptr;
    const char* message = nullptr;
    bool drag = false;
    if (plan.index == 0 && plan.mode == GamePlayType::FindItemInMaze) {
        focus = &layout->go_Targets[0]->Owner();
        message = kDragMessage;
        drag = true;
    } else if (isRunner(plan) && FirstLevelWith(isRunner, plan.index) == plan.index) {
        focus = &layout->go_Targets[0]->Owner();
        message = kRunnerMessage;
    } else if (hasTraps(plan) && FirstLevelWith(hasTraps, plan.index) == plan.index &&
               !layout->go_Traps.empty() && layout->go_Traps[0]) {
        focus = &layout->go_Traps[0]->Owner();
        message = kTrapMessage;
    }
    if (!focus) return;

    TutorialLevel& hint = root.AddComponent<TutorialLevel>();
    hint.TutType = drag ? TutorialType::Drag : TutorialType::Focus;
    hint.tr_TargetFocus = focus;
    hint.focusSize = kFocusSize;
    hint.Message = message;
    if (drag) {
        // The drag starts where the hand comes in: the entrance cell.
        engine::SceneObject& from = engine::SceneObject::Create("Hint Start", &root);
        from.GetTransform().SetPosition(layout->StartPos);
        hint.tr_DragFrom = &from;
        hint.tr_DragTo = focus;
    }
}

}  // namespace ropemaze
