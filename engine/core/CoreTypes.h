#pragma once
// Registers the core's asset loaders (templates) with the resource catalogue. The engine
// calls it when it starts; calling it again is harmless.

namespace engine {

void RegisterCoreTypes();

}  // namespace engine
