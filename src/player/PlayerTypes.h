#pragma once

namespace ropemaze {

// Registers the profile's components (the auto-save hook) for content. Idempotent.
void RegisterPlayerTypes();

}  // namespace ropemaze
