#pragma once
// One place that knows every engine module: registers their types and installs their
// systems in frame order — input, UI, physics, tween, audio, render — so the game, the
// tools and the end-to-end tests run the same engine.

#include <memory>

namespace engine {

class Engine;
class RenderDevice;
class AudioOutput;

struct ModuleOptions {
    // Where frames are drawn; null: an offscreen frame of the current Screen size.
    std::unique_ptr<RenderDevice> renderDevice;
    // Where sound goes; null: the sound device, or silence when none opens.
    std::unique_ptr<AudioOutput> audioOutput;
    // False leaves rendering out (logic-only tools that never look at a frame).
    bool render = true;
};

// Registers the components, assets and loaders of every module (idempotent).
void RegisterEngineTypes();
// Registers every type, then adds every module's system to `engine` in frame order.
void InstallEngineModules(Engine& engine, ModuleOptions options = {});

}  // namespace engine
