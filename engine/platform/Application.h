#pragma once
// The application loop with two front ends over the same engine and modules:
//  - headless: a deterministic clock that tests and tools step frame by frame, an offscreen
//    frame (no display, no video driver needed) that can be saved as PNG after any frame,
//    and silent audio that records what played;
//  - windowed: a resizable portrait window (540 × 960 points by default, letterboxed, at the
//    screen's full pixel density), real time, the sound device when one opens.
// A windowed start without a display fails cleanly: Start() returns false and Error() says
// why in one line, which the game prints before exiting with a failure code.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"

union SDL_Event;

namespace engine {

class RenderSystem;
class Window;

struct AppOptions {
    bool headless = true;
    std::string title = "Rope Maze";
    // Windowed: the window's size in points at start; any shape, the frame keeps its own
    // aspect between bars. Headless: the frame's pixels.
    int width = 540, height = 960;
    // Windowed: the frame's width over its height, the same from the first frame on whatever
    // the window's shape, so the screens are laid out for the one frame they were drawn for.
    float frameAspect = 9.0f / 16.0f;
    EngineOptions engine;
    // Windowed: keep a copy of every frame so screenshots work (costs a read-back a frame).
    bool keepFrames = false;
};

class Application {
public:
    explicit Application(AppOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Opens the front end and installs every module; false (see Error) when it cannot.
    bool Start();
    const std::string& Error() const { return error_; }

    Engine& GetEngine() { return *engine_; }
    RenderSystem* Render() const;
    bool Headless() const { return options_.headless; }
    // The window (null headless or before Start).
    Window* GetWindow() const { return window_.get(); }

    // Windowed: sees every SDL event before the game does; true keeps the event from the
    // game (a press on a debug panel). One filter at a time; null removes it.
    using EventFilter = std::function<bool(const SDL_Event&)>;
    void SetEventFilter(EventFilter filter) { eventFilter_ = std::move(filter); }

    // One frame of `seconds` (headless: exactly that; the clock is the caller's).
    void Step(float seconds = 1.0f / 60.0f);
    void StepFrames(int frames, float seconds = 1.0f / 60.0f);
    // Windowed: runs frames on the real clock until the window closes or Quit() is called.
    // Headless: runs `maxFrames` frames of 1/60 s (0 does nothing). Returns the exit code.
    int Run(int maxFrames = 0);
    void Quit() { quit_ = true; }

    // The last drawn frame as a PNG file.
    bool SaveScreenshot(const std::filesystem::path& file) const;

private:
    bool PumpEvents();  // windowed: false once the window should close

    AppOptions options_;
    std::unique_ptr<Window> window_;  // declared before the engine: destroyed after it
    std::unique_ptr<Engine> engine_;
    std::string error_;
    EventFilter eventFilter_;
    bool started_ = false;
    bool quit_ = false;
};

}  // namespace engine
