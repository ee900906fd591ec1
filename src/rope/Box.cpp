/*
 * Lets an item be taken by the hand that touches it and then follow that hand. HandDrag's probe
 * calls OntriggerHand, which remembers the hand and offers the box to it if it is empty; from then
 * on OnUpdate draws the box toward FollowPoint every frame. ShowCarried changes the look only when
 * the hand really holds this box.
 */
#include "src/rope/Box.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/animation/Figure.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "src/game/model/AnimationHash.h"
#include "src/game/model/MazeRunnerDogPrefab.h"
#include "src/rope/HandDrag.h"
#include "src/rope/RopeGameLink.h"

namespace ropemaze {

void Box::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("speedFollow", speedFollow);
    v("hand", hand);
    v("timeSmooth", timeSmooth);
}

// OnTriggerBox sets go_grabbedItem, so the test for the carried look has to come after it. A null
// toucher ends the following and restores the look.
void Box::OntriggerHand(HandDrag* toucher) {
    hand = toucher;
    if (toucher && toucher->GrabbedItemEmpty()) toucher->OnTriggerBox(this);
    ShowCarried(toucher && toucher->go_grabbedItem.Get() == &Owner());
}

engine::Vector3 Box::FollowPoint(const HandDrag& h) const {
    const MazeRunnerDogPrefab* head = RopeGameLink::Current().mouth();
    const engine::SceneObject* mouth = head ? head->tr_MouthHand.Get() : nullptr;
    if (mouth && mouth->ActiveInHierarchy()) return mouth->GetTransform().Position();
    return h.GetTransform().Position();
}

void Box::ShowCarried(bool carried) {
    // Without this return a second call with true would save the raised order as the box's own.
    if (carried == carried_) return;
    carried_ = carried;
    if (auto* anim = Owner().GetComponentInChildren<engine::Animator>())
        anim->SetBool(AnimationHash::BoolRunning, carried);
    // In the mouth it shows in front of the head that holds it.
    const MazeRunnerDogPrefab* head = RopeGameLink::Current().mouth();
    const engine::Figure* headLook = head ? head->Skeleton.Get() : nullptr;
    if (auto* look = Owner().GetComponentInChildren<engine::Figure>()) {
        if (carried && headLook) {
            ownOrder_ = look->sortingOrder;
            // One above the head, but never lower than before: with the head at 10, a box at 3
            // goes to 11 and a box at 20 stays at 20.
            look->sortingOrder = std::max(look->sortingOrder, headLook->sortingOrder + 1);
        } else if (!carried && ownOrder_) {
            look->sortingOrder = *ownOrder_;
        }
    }
}

void Box::OnUpdate() {
    HandDrag* h = hand.Get();
    if (!h) return;
    // With speedFollow 1, t is 0.25 a quarter of a second after the touch, so that frame covers a
    // quarter of the distance still left; from 1 on the box sits exactly on the point.
    timeSmooth += engine::Time::DeltaTime() * speedFollow;
    float t = std::clamp(timeSmooth, 0.0f, 1.0f);
    engine::Vector3 from = GetTransform().Position();
    engine::Vector3 to = FollowPoint(*h);
    GetTransform().SetPosition({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, 0});
}

}  // namespace ropemaze
