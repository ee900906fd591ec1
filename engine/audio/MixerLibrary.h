#pragma once
// The SDL_mixer functions the sound output calls, found in the library when sound is first
// wanted rather than by the program loader at every start. The mixer brings some thirty
// libraries of its own (MIDI synthesis, decoders, sound servers) that cost milliseconds to map
// and relocate: a run without sound (headless, tests, tools) never loads them, and a windowed
// start loads them on a worker while it opens the window.

#include <SDL_mixer.h>

#include <string>

namespace engine {

struct MixerLibrary {
    decltype(&Mix_Init) Init = nullptr;
    decltype(&Mix_Quit) Quit = nullptr;
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_Pause) Pause = nullptr;
    decltype(&Mix_Resume) Resume = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;

    // The loaded library's functions, loading it on first use (or waiting for Preload's
    // worker); null with `error` saying why when the library or one of its functions is
    // missing. Any thread; the answer is the same for the life of the process.
    static const MixerLibrary* Get(std::string& error);
    // Starts loading on a worker thread, for a caller that will open sound soon.
    static void Preload();
};

}  // namespace engine
