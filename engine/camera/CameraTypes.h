#pragma once

namespace engine {

// Registers the camera component with the type registry (idempotent).
void RegisterCameraTypes();

}  // namespace engine
