#pragma once
// The outside services call back on their own threads; nothing in the game may be touched
// there. ContinueOnMainThread wraps a continuation so that, called on any thread, it runs
// on the main thread of the engine that was current when it was wrapped, at the start of
// that engine's next frame. Once that engine is gone the call is dropped.
//
//     auto self = engine::Ref<ZorvoRemoteConfig>(this);
//     sdk::remoteconfig::RemoteConfig::FetchAsync(0s, ContinueOnMainThread<TaskOutcome>(
//         [self](TaskOutcome outcome) { if (self) self->FetchComplete(outcome); }));

#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"

namespace ropemaze {

template <class... Args>
std::function<void(Args...)> ContinueOnMainThread(
    std::type_identity_t<std::function<void(Args...)>> continuation) {
    std::weak_ptr<engine::MainThreadQueue> queue = engine::Engine::Current().MainThread();
    return [queue, continuation = std::move(continuation)](Args... args) {
        if (auto q = queue.lock()) q->Post([continuation, args...] { continuation(args...); });
    };
}

}  // namespace ropemaze
