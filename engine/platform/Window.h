#pragma once
// The game window: a resizable, high-DPI aware SDL window whose renderer draws a frame of
// fixed aspect (portrait by default) letterboxed with black bars, at the window's full pixel
// resolution. It turns SDL's pointer events into engine::Input events in screen pixels of
// the frame (origin bottom-left).

#include <memory>
#include <string>

#include "engine/core/Vector.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class RenderDevice;

class Window {
public:
    // Opens a window of `width` × `height` points whose frame has the aspect `frameAspect`
    // (width over height) from the first frame, whatever the window's shape. Null, with the
    // reason in `error`, when no window can be opened (no display).
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height,
                                        float frameAspect, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // A render device over the window's renderer (it lives no longer than the window).
    std::unique_ptr<RenderDevice> CreateDevice();
    // Fits the frame into the window's current pixel size and tells `device` where it is.
    // True when the frame's size changed (the caller syncs the Screen size).
    bool FitFrame(RenderDevice& device);

    // Handles one SDL event: pointer events go to Input; false when the window should close.
    bool HandleEvent(const SDL_Event& event);
    // A window point (SDL coordinates, y down) in frame pixels (origin bottom-left, y up).
    Vector2 ToScreen(float windowX, float windowY) const;
    // A touch as SDL reports it (0..1 across the area it normalises touches over, y down)
    // in frame pixels.
    Vector2 TouchToScreen(float x, float y) const;

    SDL_Window* Native() const { return window_; }
    int FrameX() const { return frameX_; }
    int FrameY() const { return frameY_; }
    int FrameWidth() const { return frameW_; }
    int FrameHeight() const { return frameH_; }

private:
    Window() = default;
    // Places the frame of its fixed aspect in the middle of the output, as large as fits.
    void PlaceFrame();
    // The output-pixel area SDL normalises touches over: its renderer's viewport (which is
    // the frame, or the whole output just after a resize) since SDL 2.0.18, the whole
    // window before that.
    void SetTouchArea(int x, int y, int w, int h);
    void SetTouchAreaToOutput();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    float aspect_ = 9.0f / 16.0f;                            // frame width over height
    int frameX_ = 0, frameY_ = 0, frameW_ = 0, frameH_ = 0;  // output pixels
    int touchX_ = 0, touchY_ = 0, touchW_ = 1, touchH_ = 1;  // output pixels
    bool touchesOverViewport_ = true;
    long long finger_ = -1;    // the touch that is the primary pointer, -1 for none
    bool outputLost_ = false;  // the window system dropped what the window showed
};

}  // namespace engine
