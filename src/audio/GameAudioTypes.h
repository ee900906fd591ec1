#pragma once

namespace ropemaze {

// Registers the audio manager and the pool manager its template carries. Idempotent.
void RegisterGameAudioTypes();

}  // namespace ropemaze
