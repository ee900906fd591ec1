#pragma once
// Registers the game's components and configuration assets with the type registry, so
// content files can name them. Idempotent.

namespace ropemaze {

void RegisterGameTypes();

}  // namespace ropemaze
