/*
 * Plays each voice on its own mixer channel; an index in mixChannels_ is also the mixer's channel
 * number. Start takes the decoded clip from the cache, claims a channel, resamples for another
 * pitch and plays a view over the samples, and later calls find the channel by voice id. Views
 * point into cached or resampled buffers, so those buffers have to outlive them.
 */
#include "engine/audio/SdlAudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kInitialChannels = 32;
}

// Each failure undoes the steps that had succeeded before it, since no object exists yet whose
// destructor would.
std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    const MixerLibrary* mix = MixerLibrary::Get(error);
    if (!mix) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mix->Init(MIX_INIT_OGG);  // WAV needs no decoder library; a missing Ogg one shows per clip
    if (mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = SDL_GetError();
        mix->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput(*mix));
    // The opened spec can differ from the one requested, and Start's byte arithmetic needs the
    // real one.
    mix->QuerySpec(&out->frequency_, &out->format_, &out->channels_);
    mix->AllocateChannels(kInitialChannels);
    out->mixChannels_.resize(kInitialChannels);
    return out;
}

SdlAudioOutput::~SdlAudioOutput() {
    // -1 halts all channels, so nothing is playing when the views and then the decoded chunks they
    // point into are freed.
    mix_.HaltChannel(-1);
    for (auto& c : mixChannels_) Release(c);
    for (auto& [id, chunk] : decoded_)
        if (chunk) mix_.FreeChunk(chunk);
    mix_.CloseAudio();
    mix_.Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioOutput::Decoded(const AudioClip& clip) {
    if (auto it = decoded_.find(clip.Id()); it != decoded_.end()) return it->second;
    const auto& bytes = clip.Bytes();
    // The final 1 makes the mixer close the memory stream, whether or not decoding works.
    Mix_Chunk* chunk =
        mix_.LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!chunk) Log::Warning("audio: cannot decode " + clip.Path() + ": " + SDL_GetError());
    decoded_[clip.Id()] = chunk;  // a failure is remembered, not retried on every play
    return chunk;
}

// Returns the first channel that is unused or has finished, cleared for reuse. If all are busy the
// table doubles: with 32 busy channels it grows to 64 and index 32 is returned. The mixer's
// channel count has to grow with it.
int SdlAudioOutput::FreeChannel() {
    for (size_t i = 0; i < mixChannels_.size(); ++i) {
        // A channel that ran out by itself (the device can finish a little before our clock).
        if (mixChannels_[i].voice == 0 || !mix_.Playing(static_cast<int>(i))) {
            Release(mixChannels_[i]);
            return static_cast<int>(i);
        }
    }
    const size_t first = mixChannels_.size();
    mixChannels_.resize(first * 2);
    mix_.AllocateChannels(static_cast<int>(mixChannels_.size()));
    return static_cast<int>(first);
}

int SdlAudioOutput::ChannelOf(VoiceId voice) const {
    // 0 marks a free channel, so searching for it would match one.
    if (voice == 0) return -1;
    for (size_t i = 0; i < mixChannels_.size(); ++i)
        if (mixChannels_[i].voice == voice) return static_cast<int>(i);
    return -1;
}

// The view goes first because it may point into the resampled buffer. The reset sets voice to 0,
// which marks the channel free and makes a second call harmless.
void SdlAudioOutput::Release(Channel& c) {
    if (c.view) mix_.FreeChunk(c.view);  // a view owns no samples
    if (c.resampled) SDL_free(c.resampled);
    c = Channel{};
}

VoiceId SdlAudioOutput::Start(const VoiceStart& start) {
    if (!start.clip) return 0;
    Mix_Chunk* full = Decoded(*start.clip);
    if (!full) return 0;
    const uint32_t frameBytes = static_cast<uint32_t>(channels_ * (SDL_AUDIO_BITSIZE(format_) / 8));
    // Rounded down to whole frames, so the view starts on the first channel's sample. In 16-bit
    // stereo a frame is 4 bytes, so 0.5 s at 44100 Hz is 22050 frames, or 88200 bytes. A negative
    // offset becomes 0; one past the end leaves no length, and Start returns 0.
    const double frames = std::max(0.0, std::floor(start.offset * frequency_));
    const uint32_t offset =
        std::min<uint64_t>(full->alen, static_cast<uint64_t>(frames) * frameBytes);
    uint8_t* data = full->abuf + offset;
    uint32_t length = full->alen - offset;
    if (length < frameBytes) return 0;

    const int ch = FreeChannel();
    // Bound after FreeChannel, which may grow the vector and move its elements.
    Channel& c = mixChannels_[static_cast<size_t>(ch)];
    if (start.pitch > 0 && std::abs(start.pitch - 1.0f) > 1e-3f) {
        // Playing faster is playing the samples as if they were recorded at a higher rate.
        SDL_AudioCVT cvt;
        // At pitch 2 and 44100 Hz the samples are declared as 88200 Hz; converting them to 44100
        // leaves half the frames, which play twice as fast. If the conversion cannot be built or
        // fails, the voice plays at its normal pitch.
        const int from =
            std::max(1, static_cast<int>(std::lround(frequency_ * double(start.pitch))));
        if (SDL_BuildAudioCVT(&cvt, format_, static_cast<uint8_t>(channels_), from, format_,
                              static_cast<uint8_t>(channels_), frequency_) > 0) {
            cvt.len = static_cast<int>(length);
            // The conversion works in place and can need more room than the source, which len_mult
            // accounts for.
            cvt.buf = static_cast<uint8_t*>(SDL_malloc(length * static_cast<size_t>(cvt.len_mult)));
            if (cvt.buf) {
                std::memcpy(cvt.buf, data, length);
                if (SDL_ConvertAudio(&cvt) == 0) {
                    c.resampled = cvt.buf;
                    data = cvt.buf;
                    length = static_cast<uint32_t>(cvt.len_cvt);
                } else {
                    SDL_free(cvt.buf);
                }
            }
        }
    }
    length -= length % frameBytes;
    c.view = mix_.QuickLoad_RAW(data, length);
    if (!c.view) {
        Release(c);
        return 0;
    }
    // A channel keeps its volume between sounds, so it is set before playing or the previous
    // voice's level would be heard. Gain 0.5 becomes 64 of 128.
    mix_.Volume(ch,
                static_cast<int>(std::lround(std::clamp(start.gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    if (mix_.PlayChannelTimed(ch, c.view, start.loop ? -1 : 0, -1) < 0) {
        Release(c);
        return 0;
    }
    // Set after playback has begun, so a failed start leaves the channel marked free.
    c.voice = next_++;
    return c.voice;
}

void SdlAudioOutput::SetGain(VoiceId voice, float gain) {
    if (int ch = ChannelOf(voice); ch >= 0)
        mix_.Volume(ch,
                    static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SdlAudioOutput::Pause(VoiceId voice) {
    if (int ch = ChannelOf(voice); ch >= 0) mix_.Pause(ch);
}

void SdlAudioOutput::Resume(VoiceId voice) {
    if (int ch = ChannelOf(voice); ch >= 0) mix_.Resume(ch);
}

void SdlAudioOutput::Stop(VoiceId voice) {
    int ch = ChannelOf(voice);
    if (ch < 0) return;
    mix_.HaltChannel(ch);
    Release(mixChannels_[static_cast<size_t>(ch)]);
}

}  // namespace engine
