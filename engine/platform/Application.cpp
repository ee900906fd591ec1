/*
 * Runs the engine behind either an offscreen frame or an SDL window. The constructor only stores
 * the options; Start builds the front end, then the engine with its modules, and until it succeeds
 * Step does nothing. Each windowed step drains SDL's events, fits the frame to the window and then
 * steps the engine. Run repeats that on the real clock, or without a window counts off fixed
 * steps.
 */
#include "engine/platform/Application.h"

#include <SDL.h>

#include "engine/audio/MixerLibrary.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/Log.h"
#include "engine/platform/EngineModules.h"
#include "engine/platform/GameControllers.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Application::Application(AppOptions options) : options_(std::move(options)) {}

Application::~Application() {
    engine_.reset();  // scenes and systems go before the window and its renderer
    if (window_) GameControllers::Close();
    window_.reset();
}

RenderSystem* Application::Render() const {
    return engine_ ? engine_->GetSystem<RenderSystem>() : nullptr;
}

bool Application::Start() {
    if (started_) return true;
    ModuleOptions modules;
    if (options_.headless) {
        modules.renderDevice = RenderDevice::CreateOffscreen(options_.width, options_.height);
        if (!modules.renderDevice) {
            error_ = "cannot create the offscreen frame of " + std::to_string(options_.width) +
                     " x " + std::to_string(options_.height) + " pixels";
            return false;
        }
        modules.audioOutput = std::make_unique<NullAudioOutput>();
    } else {
        // The sound library loads on a worker while the window opens; the sound output
        // made below waits for it.
        MixerLibrary::Preload();
        std::string why;
        window_ = Window::Open(options_.title, options_.width, options_.height,
                               options_.frameAspect, why);
        if (!window_) {
            error_ = "cannot open a window: " + why +
                     "; run `ropemaze --headless` (or set SDL_VIDEODRIVER=offscreen) to run "
                     "without a display";
            return false;
        }
        // Controllers only rumble; without them the game runs just the same.
        GameControllers::Open();
        modules.renderDevice = window_->CreateDevice();
        modules.renderDevice->SetKeepFrames(options_.keepFrames);
        // The device gets its frame size before it is moved into the engine's modules below.
        window_->FitFrame(*modules.renderDevice);
    }
    engine_ = std::make_unique<Engine>(options_.engine);
    InstallEngineModules(*engine_, std::move(modules));
    started_ = true;
    return true;
}

void Application::Step(float seconds) {
    if (!started_) return;
    if (window_) {
        // Quitting does not cut this frame short; the loops in Run and StepFrames look at the flag
        // before the next one.
        if (!PumpEvents()) quit_ = true;
        // FitFrame runs each frame but answers true only when the frame's size changed, so the
        // screen size is synced just then, before the engine steps.
        if (RenderSystem* r = Render(); r && r->Device() && window_->FitFrame(*r->Device()))
            r->SyncScreenSize();
    }
    engine_->Step(seconds);
}

void Application::StepFrames(int frames, float seconds) {
    for (int i = 0; i < frames && !quit_; ++i) Step(seconds);
}

bool Application::PumpEvents() {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Comes before the filter, so a filter that keeps events cannot hide a controller being
        // plugged in or removed.
        GameControllers::HandleEvent(e);
        if (eventFilter_ && eventFilter_(e)) continue;
        // A close request does not end the loop: the rest of the queue is still handled.
        if (!window_->HandleEvent(e)) open = false;
    }
    return open;
}

int Application::Run(int maxFrames) {
    if (!started_ && !Start()) return 1;
    // Here a limit of zero or less runs no frames, while in the windowed loop below it means no
    // limit.
    if (!window_) {
        StepFrames(maxFrames);
        return 0;
    }
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    int frames = 0;
    while (!quit_ && (maxFrames <= 0 || frames < maxFrames)) {
        Uint64 now = SDL_GetPerformanceCounter();
        // Measured from the start of one frame to the start of the next, so it includes the delay
        // below; the first frame gets almost zero.
        auto seconds = static_cast<float>(static_cast<double>(now - last) / frequency);
        last = now;
        Step(seconds);
        ++frames;
        // Without vertical sync the loop would spin; hold it near 60 frames a second.
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        // A frame that took 4 ms leaves 12.67 ms, cut to a delay of 12.
        if (spent < 1.0 / 60.0) SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - spent) * 1000.0));
    }
    return 0;
}

bool Application::SaveScreenshot(const std::filesystem::path& file) const {
    RenderSystem* r = Render();
    if (!r) {
        Log::Error("Application: no frame to save");
        return false;
    }
    return r->SaveScreenshot(file);
}

}  // namespace engine
