/*
 * Plays the part of the social platform in memory. Init stores the callbacks and posts the start's
 * result to the engine's main-thread queue; the show and hide calls report through the stored
 * onHideGame, and ScriptInit sets how starts end.
 */
#include "sdk/social/SocialPlatform.h"

#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"

namespace sdk::social {

namespace {

struct State {
    bool initialized = false;
    bool starting = false;
    bool initSucceeds = true;
    int activations = 0;
    std::function<void()> onInitComplete;
    std::function<void(bool)> onHideGame;
};

State& Shared() {
    static State state;
    return state;
}

// The platform answers at the start of the next frame, as it would from its own thread.
void Deliver(std::function<void()> action) {
    if (engine::Engine::HasCurrent())
        engine::Engine::Current().MainThread()->Post(std::move(action));
}

}  // namespace

bool SocialPlatform::IsInitialized() {
    return Shared().initialized;
}

void SocialPlatform::Init(std::function<void()> onInitComplete,
                          std::function<void(bool)> onHideGame) {
    State& s = Shared();
    // Stored before the check below, so a second Init during a start takes over its single
    // completion call.
    s.onInitComplete = std::move(onInitComplete);
    s.onHideGame = std::move(onHideGame);
    if (s.starting) return;
    s.starting = true;
    Deliver([] {
        State& st = Shared();
        st.starting = false;
        // Read at delivery, so a ScriptInit made after Init but before then still counts. The
        // callback runs after a failed start too; callers must ask IsInitialized.
        st.initialized = st.initSucceeds;
        if (st.onInitComplete) st.onInitComplete();
    });
}

void SocialPlatform::ActivateApp() {
    ++Shared().activations;
}

int SocialPlatform::ActivateAppCount() {
    return Shared().activations;
}

void SocialPlatform::ShowPlatformInterface() {
    if (Shared().onHideGame) Shared().onHideGame(false);
}

void SocialPlatform::HidePlatformInterface() {
    if (Shared().onHideGame) Shared().onHideGame(true);
}

void SocialPlatform::ScriptInit(bool succeeds) {
    // Holds for every later start until it is set again or Reset restores success.
    Shared().initSucceeds = succeeds;
}

void SocialPlatform::Reset() {
    Shared() = State{};
}

}  // namespace sdk::social
