#pragma once
// A hidden object that runs timed routines for code that has no component of its own, or
// whose routines must outlive the scene that started them. Created on first use and kept
// across scene changes for the rest of the process.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace ropemaze {

class CoroutineRunner : public engine::Component {
    ENGINE_TYPE(CoroutineRunner)

public:
    // The runner: a live one found in the loaded scenes, else a new object
    // "===COROUTINE RUNNER===" kept across scene changes.
    static CoroutineRunner* Instance();

    // Starts the routine on the runner; it keeps running when scenes change.
    static engine::RoutineHandle Run(engine::Routine routine);

private:
    static inline engine::Ref<CoroutineRunner> instance;
};

}  // namespace ropemaze
