#pragma once

namespace ropemaze {

// Registers the shared game vocabulary that content names: the level layout and its legend,
// the character placement, the dog, and the configuration assets. Idempotent.
void RegisterModelTypes();

}  // namespace ropemaze
