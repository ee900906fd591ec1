#pragma once
// Registers the outside-service components with the engine's type registry, so scenes and
// templates can name them.

namespace ropemaze {

void RegisterServicesTypes();

}  // namespace ropemaze
