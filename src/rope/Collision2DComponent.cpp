/*
 * Passes each trigger event to the matching callback if one is set, giving it the object that owns
 * the other collider rather than the collider itself.
 */
#include "src/rope/Collision2DComponent.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"

namespace ropemaze {

void Collision2DComponent::OnTriggerEnter2D(engine::Collider2D& other) {
    if (actionTriggerEnter) actionTriggerEnter(&other.Owner());
}

void Collision2DComponent::OnTriggerStay2D(engine::Collider2D& other) {
    if (actionTriggerStay) actionTriggerStay(&other.Owner());
}

void Collision2DComponent::OnTriggerExit2D(engine::Collider2D& other) {
    if (actionTriggerExit) actionTriggerExit(&other.Owner());
}

}  // namespace ropemaze
