#pragma once
// A trap placed in a level. In a find-item level it springs only on a hand that carries an
// item to find or a coin (the empty head passes safely); in a maze-runner level every touch
// of the runner springs it. Springing loses the level; a trap springs at most once. While
// the dog carries an item, so a touch would count, the trap shows it: it pulses red.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/rope/IHander.h"

namespace engine {
class Animator;
class Collider2D;
class Figure;
}  // namespace engine

namespace ropemaze {

class ObjectTrap : public engine::Component, public IHander {
    ENGINE_TYPE(ObjectTrap)
public:
    engine::Ref<engine::Animator> anim_Trap;  // states "Idle" and "Release"
    bool triggered = false;                   // sprung

    // --- read from content, used by nothing ----------------------------------------------
    // Kept so that the trap templates load; the hand finds traps by their cell, not by this.
    engine::Ref<engine::Collider2D> boxColTrigger;

    void Fields(engine::FieldVisitor& v) override;
    void OnCreate() override;
    void OnUpdate() override;

    void OntriggerHand(HandDrag* hand) override;
    bool Grabbable() const override { return false; }

    // Whether a touch now would spring the trap, as the player is shown it.
    bool Armed() const;

private:
    engine::Figure* Look() const;

    float warnTime_ = 0;  // seconds the warning has been showing
};

}  // namespace ropemaze
