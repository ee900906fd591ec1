/*
 * Adds Camera to the component registry when called, not during static initialisation.
 */
#include "engine/camera/CameraTypes.h"

#include "engine/camera/Camera.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterCameraTypes() {
    TypeRegistry::RegisterComponent<Camera>();
}

}  // namespace engine
