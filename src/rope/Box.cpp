#include "src/rope/Box.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "src/rope/HandDrag.h"

namespace ropemaze {

void Box::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v("speedFollow", speedFollow);
    v("hand", hand);
    v("timeSmooth", timeSmooth);
}

void Box::OntriggerHand(HandDrag* toucher) {
    hand = toucher;
    if (toucher && toucher->GrabbedItemEmpty()) toucher->OnTriggerBox(this);
}

void Box::OnUpdate() {
    HandDrag* h = hand.Get();
    if (!h) return;
    timeSmooth += engine::Time::DeltaTime() * speedFollow;
    float t = std::clamp(timeSmooth, 0.0f, 1.0f);
    engine::Vector3 from = GetTransform().Position();
    engine::Vector3 to = h->GetTransform().Position();
    GetTransform().SetPosition({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, 0});
}

}  // namespace ropemaze
