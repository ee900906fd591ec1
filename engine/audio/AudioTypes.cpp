/*
 * Connects the audio types to the engine's registries, with one loader for both clip extensions
 * because FromFile reads either format.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {
std::unique_ptr<Asset> LoadClip(const std::filesystem::path& file) {
    std::string error;
    auto clip = AudioClip::FromFile(file, error);
    // FromFile filled in the reason; the failure is logged here and passed on as null.
    if (!clip) Log::Error("audio clip " + error);
    return clip;
}
}  // namespace

void RegisterAudioTypes() {
    TypeRegistry::RegisterComponent<AudioSource>();
    TypeRegistry::RegisterAsset<AudioMixer>();
    Resources::RegisterLoader<AudioClip>(".wav", LoadClip);
    Resources::RegisterLoader<AudioClip>(".ogg", LoadClip);
}

}  // namespace engine
