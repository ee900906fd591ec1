#pragma once
// Relays the trigger contacts of the collider on its object to three optional callbacks,
// each given the other party's scene object. The hand uses it for its contact trigger.

#include <functional>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

namespace ropemaze {

class Collision2DComponent : public engine::Component {
    ENGINE_TYPE(Collision2DComponent)
public:
    using Action = std::function<void(engine::SceneObject*)>;

    Action actionTriggerEnter;  // empty: the contact is ignored
    Action actionTriggerStay;   // every physics step while the contact lasts
    Action actionTriggerExit;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};

}  // namespace ropemaze
