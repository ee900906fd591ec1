/*
 * Chooses the output and drives the sources that have voices. A source joins the list through
 * Track when it starts a voice, and leaves at the first frame begin that finds it with none.
 * Clocks move at frame begin, levels go out at frame end.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/core/Log.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioOutput> output) : output_(std::move(output)) {
    if (output_) {
        hasDevice_ = dynamic_cast<NullAudioOutput*>(output_.get()) == nullptr;
        return;
    }
    std::string error;
    output_ = SdlAudioOutput::Open(error);
    hasDevice_ = output_ != nullptr;
    if (!output_) {
        Log::Warning("audio: no sound device (" + error + "), playing in silence");
        output_ = std::make_unique<NullAudioOutput>();
    }
}

AudioSystem::~AudioSystem() = default;

AudioSystem* AudioSystem::Current() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<AudioSystem>() : nullptr;
}

void AudioSystem::Track(AudioSource& source) {
    if (source.tracked_) return;
    source.tracked_ = true;
    sources_.emplace_back(&source);
}

void AudioSystem::OnFrameBegin() {
    const double seconds = Engine::Current().Clock().unscaledDeltaTime;
    for (auto& ref : sources_) {
        AudioSource* s = ref.Get();
        if (!s) continue;
        // Advance may restart a voice and so call Track; tracked_ is still true then, so sources_
        // does not grow during this loop.
        s->Advance(seconds);
        if (!s->HasVoices()) {
            // Cleared along with the entry so that a later voice can add the source again.
            s->tracked_ = false;
            ref.Reset();
        }
    }
    std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r; });
}

void AudioSystem::OnFrameEnd() {
    for (auto& ref : sources_)
        if (AudioSource* s = ref.Get()) s->SyncGains();
}

}  // namespace engine
