#pragma once
// Reads the primary pointer once per frame, picks the hand nearest to a press, and on every
// physics step while the pointer is held tells that hand where the finger is. It also starts
// the hands at level start and places the rope line's canvas.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"

namespace engine {
class Camera;
}

namespace ropemaze {

class HandDrag;

class InputController : public engine::Component {
    ENGINE_TYPE(InputController)
public:
    static constexpr float kSelectRange = 1000;  // world units

    std::vector<engine::Ref<HandDrag>> hands;
    engine::Ref<engine::Camera> cam;  // Init falls back to the main camera
    bool isTapMove = false;           // a press moves the hand to the finger at once, no offset
    bool isSellectHand = false;
    engine::Vector3 posMouse;
    engine::Vector3 posOffset;  // finger minus hand at the press, kept during the drag
    engine::Ref<HandDrag> handSellect;

    void Fields(engine::FieldVisitor& v) override;

    const std::vector<engine::Ref<HandDrag>>& Hands() const { return hands; }
    void Init();
    bool IsPointerOverUIObject() const;

    void OnUpdate() override;
    void OnPhysicsStep() override;

private:
    engine::Vector3 PointerWorld() const;
};

}  // namespace ropemaze
