#pragma once
// A level's one-time hint, carried by its layout: a spotlight on one spot with an arrow
// bobbing over it (Focus), or an arrow sliding from one spot to another to show the drag
// (Drag), with a short message. The first time the player plays that level number the game
// scene's overlay shows it; dismissing it records the number in the profile for good.
//
// The layouts are data the level baker writes, so the hint lives with them; what it does
// involves the overlay and the profile above this layer, which install it as the hint's
// behaviour (TutorialProgress in the game layer). Without one the hint shows nothing.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "src/game/model/GameEnums.h"

namespace ropemaze {

class TutorialLevel;

class TutorialLevelBehaviour {
public:
    virtual ~TutorialLevelBehaviour() = default;
    // The hint's layout was instantiated: it listens for the overlay's dismissal.
    virtual void Created(TutorialLevel& hint) = 0;
    virtual void Destroyed(TutorialLevel& hint) = 0;
    virtual void TryToPlayTutorial(TutorialLevel& hint) = 0;
    virtual void FinishTutorial(TutorialLevel& hint) = 0;
};

class TutorialLevel : public engine::Component {
    ENGINE_TYPE(TutorialLevel)
public:
    using TutorialType = ropemaze::TutorialType;

    TutorialType TutType = TutorialType::Focus;
    engine::Ref<engine::SceneObject> tr_TargetFocus;  // the spot to highlight
    // The spotlight's and the arrow frame's size, in the overlay's units.
    engine::Vector2 focusSize{100, 100};
    engine::Ref<engine::SceneObject> tr_DragFrom, tr_DragTo;  // Drag only
    std::string Message;

    // The behaviour's subscription to the overlay's dismissal (not content).
    uint64_t finishToken = 0;
    bool finishSubscribed = false;

    void Fields(engine::FieldVisitor& v) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // Shows the hint unless this level number's was dismissed before.
    void TryToPlayTutorial();
    // Records the current level number as seen (a deferred save).
    void FinishTutorial();

    // Installed by the game layer (not owned); null leaves hints inert.
    static void InstallBehaviour(TutorialLevelBehaviour* behaviour);
};

}  // namespace ropemaze
