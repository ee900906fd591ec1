#pragma once

namespace engine {

// Registers the bodies, colliders and the physics settings asset (idempotent).
void RegisterPhysicsTypes();

}  // namespace engine
