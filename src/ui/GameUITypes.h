#pragma once

namespace ropemaze {

// Registers the game's interface components (the coin-collect effect) and the pool manager
// they draw from. Idempotent.
void RegisterGameUITypes();

}  // namespace ropemaze
