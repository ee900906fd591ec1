#pragma once
// Where the debug panel's Dear ImGui drawing goes. On a GPU the panel draws through the
// window's own renderer. Without one the engine draws the frame into memory and the window
// only shows the finished picture, so the panel gets a software renderer of its own over
// that memory: what it draws becomes part of the frame that the window shows, tests read and
// screenshots save.

#include <cstdint>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {
class RenderDevice;
}

namespace debugoverlay {

class PanelCanvas {
public:
    PanelCanvas() = default;
    ~PanelCanvas();
    PanelCanvas(const PanelCanvas&) = delete;
    PanelCanvas& operator=(const PanelCanvas&) = delete;

    // True while Renderer() still draws into `device`'s frame. Once false, whatever was made
    // on the old renderer (the panel's font texture) must be released before Bind replaces it.
    bool Matches(engine::RenderDevice& device) const;
    // Takes `device`'s frame as the place to draw; false when it cannot (no renderer then).
    bool Bind(engine::RenderDevice& device);
    SDL_Renderer* Renderer() const { return renderer_; }
    // The renderer's output covers the frame alone, not the window's bars around it: the
    // panel's coordinates (the window's) are shifted by the frame's corner when drawing.
    bool FrameOnly() const { return surface_ != nullptr; }

private:
    void Release();

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // the frame's memory, when the renderer is our own
    uint64_t deviceId_ = 0;
    const void* pixels_ = nullptr;
    int width_ = 0, height_ = 0;
};

}  // namespace debugoverlay
