#pragma once
// Registers the animation components and assets with the type registry (idempotent).

namespace engine {
void RegisterAnimationTypes();
}
