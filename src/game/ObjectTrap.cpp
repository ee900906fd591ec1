/*
 * Runs a trap that springs once on a touch and warns the player beforehand. Each update asks
 * Armed() whether to pulse the figure red or leave it white, while OntriggerHand() makes its own
 * checks on whether a touch counts. Springing sets triggered, which ends both the warning and
 * further touches, and then informs the game manager and its hand.
 */
#include "src/game/ObjectTrap.h"

#include <cmath>
#include <numbers>

#include "engine/animation/Animator.h"
#include "engine/animation/Figure.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "src/game/GameFeedback.h"
#include "src/game/GameManager.h"
#include "src/game/model/AnimationHash.h"
#include "src/rope/HandDrag.h"

namespace ropemaze {

void ObjectTrap::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("anim_Trap", anim_Trap);
    v("boxColTrigger", boxColTrigger);
    v("triggered", triggered);
}

void ObjectTrap::OnCreate() {
    if (engine::Animator* a = anim_Trap.Get()) a->Play(AnimationHash::StateIdle);
}

engine::Figure* ObjectTrap::Look() const {
    engine::Animator* a = anim_Trap.Get();
    return a ? a->figure.Get() : nullptr;
}

// Narrower than the test in OntriggerHand: a touch in a maze-runner level springs the trap, yet
// this returns false there, so no warning shows.
bool ObjectTrap::Armed() const {
    const GameManager* gm = GameManager::Instance();
    if (triggered || !gm || gm->GameMode == GamePlayType::MazeRunner || gm->IsEnding())
        return false;
    const HandDrag* hand = gm->go_hand.Get();
    return hand && !hand->GrabbedItemEmpty() && gm->IsBoxOrCoin(hand->go_grabbedItem.Get());
}

void ObjectTrap::OnUpdate() {
    engine::Figure* look = Look();
    if (!look) return;
    if (!Armed()) {
        // Restarting from zero makes the next warning open at full red, as cos(0) is 1.
        warnTime_ = 0;
        look->color = engine::Color::White();
        return;
    }
    // Two and a half pulses a second between its own colours and a warning red, starting
    // at once at full red so the change is seen the moment the item is taken.
    warnTime_ += engine::Time::UnscaledDeltaTime();
    // Maps the cosine from -1..1 to 0..1: redness is 1 at 0 s, 0 at 0.2 s and 1 again at 0.4 s.
    const float redness = 0.5f + 0.5f * std::cos(2 * std::numbers::pi_v<float> * 2.5f * warnTime_);
    const engine::Color warn{1, 0.35f, 0.3f};
    const engine::Color white = engine::Color::White();
    look->color = {white.r + (warn.r - white.r) * redness, white.g + (warn.g - white.g) * redness,
                   white.b + (warn.b - white.b) * redness, 1};
}

void ObjectTrap::OntriggerHand(HandDrag* hand) {
    if (triggered) return;
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    if (gm->GameMode != GamePlayType::MazeRunner) {
        // Only a head that carries something can get caught.
        if (!hand || !hand->go_grabbedItem || !gm->IsBoxOrCoin(hand->go_grabbedItem.Get())) return;
    }
    gm->isWin = false;
    // Set before the calls below, so a touch arriving from within them returns at the first check.
    triggered = true;
    GameFeedback::PlayUISFX(SFXId::SFXTrap);
    if (engine::Animator* a = anim_Trap.Get()) a->Play(AnimationHash::StateRelease);
    gm->OnTriggerTrap(this);
    if (HandDrag* h = gm->go_hand.Get()) h->OnTriggerTrap(this);
}

}  // namespace ropemaze
