#pragma once

namespace engine {

// Registers the navigation components and assets and the collectors of the colliders they
// build from; safe to call more than once.
void RegisterNavMeshTypes();

}  // namespace engine
