#include "src/game/ObjectTrap.h"

#include "engine/animation/Animator.h"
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

void ObjectTrap::OntriggerHand(HandDrag* hand) {
    if (triggered) return;
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    if (gm->GameMode != GamePlayType::MazeRunner) {
        // Only a head that carries something can get caught.
        if (!hand || !hand->go_grabbedItem || !gm->IsBoxOrCoin(hand->go_grabbedItem.Get())) return;
    }
    gm->isWin = false;
    triggered = true;
    GameFeedback::PlayUISFX(SFXId::SFXTrap);
    if (engine::Animator* a = anim_Trap.Get()) a->Play(AnimationHash::StateRelease);
    gm->OnTriggerTrap(this);
    if (HandDrag* h = gm->go_hand.Get()) h->OnTriggerTrap(this);
}

}  // namespace ropemaze
