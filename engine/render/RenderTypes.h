#pragma once

namespace engine {

// Registers the render components and the texture, sprite and font loaders (idempotent).
void RegisterRenderTypes();

}  // namespace engine
