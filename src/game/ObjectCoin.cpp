#include "src/game/ObjectCoin.h"

#include "engine/physics/Collider2D.h"
#include "src/game/GameManager.h"
#include "src/rope/Box.h"
#include "src/rope/HandDrag.h"

namespace ropemaze {

void ObjectCoin::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("CoinReward", CoinReward);
    v("triggered", triggered);
    v("boxColTrigger", boxColTrigger);
}

void ObjectCoin::OntriggerHand(HandDrag* hand) {
    if (triggered) return;
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    if (gm->GameMode != GamePlayType::MazeRunner) {
        // The dog picks coins up only while it carries the item back.
        if (!hand || !dynamic_cast<Box*>(hand->Hander())) return;
    }
    triggered = true;
    gm->OnTriggerCoin(this);
}

}  // namespace ropemaze
