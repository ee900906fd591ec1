#pragma once
// One engine for the life of a fuzz target, with every engine and game type registered and
// the shipped resources as its catalogue, so fuzzed content can name real components and
// nest real templates. Logging is off: a refused input logs a line, millions of times.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/EngineModules.h"
#include "src/game/GameTypes.h"

namespace fuzz_support {

inline engine::Engine& Engine() {
    static engine::Engine* engine = [] {
        engine::EngineOptions o;
        o.resourceRoot = ROPEMAZE_SOURCE_RESOURCES;
        o.persistentDataPath = "/tmp/ropemaze-fuzz-data";
        auto* e = new engine::Engine(o);
        engine::RegisterEngineTypes();
        ropemaze::RegisterGameTypes();
        e->AddSystem<engine::PhysicsSystem>();  // names the layers the templates use
        engine::Log::SetPrintLevel(engine::LogLevel::Off);
        return e;
    }();
    return *engine;
}

}  // namespace fuzz_support
