#pragma once
// The grabbable item: the items to find and the maze-runner goal. Touched by an empty hand it
// is taken (the hand starts back along the rope); once touched it glides onto the hand and
// follows it: into the dog's mouth, where the head has one, drawn over the head, and with
// its carried look (no glow, a little sway).

#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/rope/IHander.h"

namespace ropemaze {

class Box : public engine::Component, public IHander {
    ENGINE_TYPE(Box)
public:
    float speedFollow = 1;  // 1: glued to the hand one second after the touch
    engine::Ref<HandDrag> hand;
    float timeSmooth = 0;  // never reset: a box touched again follows at once

    void Fields(engine::FieldVisitor& v) override;

    void OntriggerHand(HandDrag* hand) override;
    bool Grabbable() const override { return true; }

    void OnUpdate() override;

private:
    // Where a following box goes: the carrying head's mouth, else the hand itself.
    engine::Vector3 FollowPoint(const HandDrag& h) const;
    // The look of an item in the mouth, or back on its own.
    void ShowCarried(bool carried);

    bool carried_ = false;
    std::optional<int32_t> ownOrder_;  // the figure's drawing order before it was carried
};

}  // namespace ropemaze
