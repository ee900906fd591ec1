#include "engine/core/RuntimeHooks.h"

#include <utility>
#include <vector>

namespace engine {

namespace {

std::vector<std::pair<std::string, std::function<void()>>>& Hooks() {
    static std::vector<std::pair<std::string, std::function<void()>>> hooks;
    return hooks;
}

}  // namespace

void RuntimeHooks::AfterFirstSceneLoad(const std::string& name, std::function<void()> hook) {
    for (auto& [n, h] : Hooks())
        if (n == name) {
            h = std::move(hook);
            return;
        }
    Hooks().emplace_back(name, std::move(hook));
}

void RuntimeHooks::RunAfterFirstSceneLoad() {
    // A copy: a hook may register others, which then wait for the next engine.
    const auto hooks = Hooks();
    for (const auto& [name, hook] : hooks)
        if (hook) hook();
}

}  // namespace engine
