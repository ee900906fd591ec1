#pragma once

namespace ropemaze {

// Registers the game's interface components (the loading screen, the splash, the home
// screen, the level list, the small popups and the coin-collect effect), the pool manager the
// flying coins come from, and the methods the screens' templates bind buttons to. Idempotent.
void RegisterGameUITypes();

}  // namespace ropemaze
