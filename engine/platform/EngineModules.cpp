#include "engine/platform/EngineModules.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/camera/CameraTypes.h"
#include "engine/core/CoreTypes.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/navmesh/NavMeshTypes.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITypes.h"

namespace engine {

void RegisterEngineTypes() {
    RegisterCoreTypes();
    RegisterCameraTypes();
    RegisterPhysicsTypes();
    RegisterAnimationTypes();
    RegisterNavMeshTypes();
    RegisterRenderTypes();
    RegisterUITypes();
    RegisterAudioTypes();
}

void InstallEngineModules(Engine& engine, ModuleOptions options) {
    RegisterEngineTypes();
    engine.AddSystem<InputSystem>();
    // After input: the UI routes the pointer that input has just read.
    engine.AddSystem<UISystem>();
    engine.AddSystem<PhysicsSystem>();
    engine.AddSystem<TweenSystem>();
    engine.AddSystem<AudioSystem>(std::move(options.audioOutput));
    // Animation has no system of its own: animators and figures advance in their updates.
    if (options.render) engine.AddSystem<RenderSystem>(std::move(options.renderDevice));
}

}  // namespace engine
