#pragma once
// Work that modules ask to run at a fixed moment of the application's start, the way an
// engine runs functions marked to run on load: each hook is registered once per process
// (when the module registers its types) and runs once per engine, after that engine's
// first scene has loaded and its objects have run creation.

#include <functional>
#include <string>

namespace engine {

class RuntimeHooks {
public:
    RuntimeHooks() = delete;

    // Registers (or replaces) the hook of that name.
    static void AfterFirstSceneLoad(const std::string& name, std::function<void()> hook);
    // Runs every such hook in registration order; the scene manager calls it.
    static void RunAfterFirstSceneLoad();
};

}  // namespace engine
