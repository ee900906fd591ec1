#pragma once

namespace engine {

// Registers the audio source component, the mixer asset and the clip loaders (.wav, .ogg)
// (idempotent).
void RegisterAudioTypes();

}  // namespace engine
