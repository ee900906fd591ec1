#include "engine/audio/MixerLibrary.h"

#include <future>
#include <mutex>
#include <type_traits>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace engine {

namespace {

struct Loaded {
    MixerLibrary functions;
    bool ok = false;
    std::string error;
};

#ifdef __EMSCRIPTEN__
// The browser build links the mixer into the page itself.
Loaded Load() {
    Loaded l;
    MixerLibrary& m = l.functions;
    m.Init = &Mix_Init;
    m.Quit = &Mix_Quit;
    m.OpenAudio = &Mix_OpenAudio;
    m.CloseAudio = &Mix_CloseAudio;
    m.QuerySpec = &Mix_QuerySpec;
    m.AllocateChannels = &Mix_AllocateChannels;
    m.LoadWAV_RW = &Mix_LoadWAV_RW;
    m.QuickLoad_RAW = &Mix_QuickLoad_RAW;
    m.FreeChunk = &Mix_FreeChunk;
    m.PlayChannelTimed = &Mix_PlayChannelTimed;
    m.Playing = &Mix_Playing;
    m.Volume = &Mix_Volume;
    m.Pause = &Mix_Pause;
    m.Resume = &Mix_Resume;
    m.HaltChannel = &Mix_HaltChannel;
    l.ok = true;
    return l;
}
#else
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

Loaded Load() {
    Loaded l;
    // Kept loaded for the life of the process, as a library linked at start would be.
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        l.error = std::string("cannot load ") + kLibrary + ": " + (why ? why : "not found");
        return l;
    }
    MixerLibrary& m = l.functions;
    bool all = true;
    auto find = [&](auto& slot, const char* name) {
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)> >(dlsym(library, name));
        if (!slot && all) {
            all = false;
            l.error = std::string(kLibrary) + " has no " + name;
        }
    };
    find(m.Init, "Mix_Init");
    find(m.Quit, "Mix_Quit");
    find(m.OpenAudio, "Mix_OpenAudio");
    find(m.CloseAudio, "Mix_CloseAudio");
    find(m.QuerySpec, "Mix_QuerySpec");
    find(m.AllocateChannels, "Mix_AllocateChannels");
    find(m.LoadWAV_RW, "Mix_LoadWAV_RW");
    find(m.QuickLoad_RAW, "Mix_QuickLoad_RAW");
    find(m.FreeChunk, "Mix_FreeChunk");
    find(m.PlayChannelTimed, "Mix_PlayChannelTimed");
    find(m.Playing, "Mix_Playing");
    find(m.Volume, "Mix_Volume");
    find(m.Pause, "Mix_Pause");
    find(m.Resume, "Mix_Resume");
    find(m.HaltChannel, "Mix_HaltChannel");
    l.ok = all;
    return l;
}
#endif

struct Loader {
    std::once_flag started;
    std::shared_future<Loaded> result;

    const Loaded& Wait() {
        Start(std::launch::deferred);
        return result.get();
    }
    void Start(std::launch how) {
        std::call_once(started, [&] { result = std::async(how, Load).share(); });
    }
};

// Never destroyed: sound outputs that outlive main's objects still call through the table.
Loader& TheLoader() {
    static Loader* loader = new Loader;
    return *loader;
}

}  // namespace

const MixerLibrary* MixerLibrary::Get(std::string& error) {
    const Loaded& l = TheLoader().Wait();
    if (!l.ok) {
        error = l.error;
        return nullptr;
    }
    return &l.functions;
}

void MixerLibrary::Preload() {
#ifndef __EMSCRIPTEN__
    // The browser build has no threads to load on, and its mixer is linked into the page.
    TheLoader().Start(std::launch::async);
#endif
}

}  // namespace engine
