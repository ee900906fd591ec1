#pragma once

namespace ropemaze {

// Registers the foundation's components (coroutine runner, pool manager, press emitter) with
// the type registry, so scenes and templates can name them (idempotent).
void RegisterFoundationTypes();

}  // namespace ropemaze
