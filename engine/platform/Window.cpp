#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "engine/input/Input.h"
#include "engine/platform/RendererProbe.h"
#include "engine/render/RenderDevice.h"

namespace engine {

namespace {

// Video drivers whose window surface SDL can make as plain memory that the window system
// shows (shared with the X server where it can be); the others (Wayland, KMS/DRM) have only
// SDL's texture of a GPU renderer for it.
bool HasPlainSurface(const char* driver) {
    for (const char* plain : {"x11", "offscreen", "dummy"})
        if (driver && std::strcmp(driver, plain) == 0) return true;
    return false;
}

// The window's renderer: a GPU one where there is a GPU, else SDL's software renderer, under
// which the frame is drawn by the engine's raster and shown in the window's surface.
SDL_Renderer* CreateRenderer(SDL_Window* window, const char* driver, bool invisible) {
    const bool plainSurface = HasPlainSurface(driver);
    // The surface must stay plain memory: by default SDL puts it through a texture drawn by
    // a GPU renderer of its own, a full upload and draw per frame which, on a machine without
    // a GPU, runs in the graphics driver's software rasteriser (more than the whole frame's
    // drawing at 1080 × 1920). For an invisible window (tests) that probe would also load
    // the system's graphics driver, which never frees what it takes, and the leak checker
    // would fail the run. An SDL_FRAMEBUFFER_ACCELERATION set in the environment still wins.
    if (plainSurface) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer =
        invisible ? nullptr : SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    // A GPU renderer over a software rasteriser gives way to drawing in memory, unless a
    // renderer was asked for by name (SDL_RENDER_DRIVER).
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (renderer && plainSurface && !(named && *named) && DrawsOnCpu(renderer)) {
        SDL_DestroyRenderer(renderer);
        if (SDL_Renderer* software = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE))
            return software;
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);  // after all
    }
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return renderer;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height,
                                     float frameAspect, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // Without a display SDL falls back to its offscreen or dummy driver and "opens" a window
    // nobody can see. That is a missing display unless someone asked for that driver.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    bool invisible =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (invisible && !(asked && std::strcmp(asked, driver) == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "no display found";
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches come as touches only
    std::unique_ptr<Window> w(new Window());
    SDL_version linked{};
    SDL_GetVersion(&linked);
    w->touchesOverViewport_ =
        SDL_VERSIONNUM(linked.major, linked.minor, linked.patch) >= SDL_VERSIONNUM(2, 0, 18);
    if (frameAspect > 0) w->aspect_ = frameAspect;
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        error = SDL_GetError();
        return nullptr;  // the window's destructor ends the video subsystem
    }
    w->renderer_ = CreateRenderer(w->window_, driver, invisible);
    if (!w->renderer_) {
        error = SDL_GetError();
        return nullptr;
    }
    w->SetTouchAreaToOutput();
    return w;
}

Window::~Window() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<RenderDevice> Window::CreateDevice() {
    return RenderDevice::ForRenderer(renderer_);
}

bool Window::FitFrame(RenderDevice& device) {
    PlaceFrame();
    bool resized = frameW_ != device.Width() || frameH_ != device.Height();
    device.SetFrame(frameX_, frameY_, frameW_, frameH_);
    if (outputLost_) device.OutputLost();
    outputLost_ = false;
    // The device draws into the frame from its next frame on; the viewport is set here too
    // so that touches queued before then are normalised over the frame already.
    SDL_Rect viewport{frameX_, frameY_, frameW_, frameH_};
    SDL_RenderSetViewport(renderer_, &viewport);
    if (touchesOverViewport_) SetTouchArea(frameX_, frameY_, frameW_, frameH_);
    return resized;
}

void Window::PlaceFrame() {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    outW = std::max(outW, 1);
    outH = std::max(outH, 1);
    int w = outW, h = outH;
    if (static_cast<float>(outW) / static_cast<float>(outH) > aspect_)
        w = std::max(1, static_cast<int>(std::lround(outH * aspect_)));  // bars left and right
    else
        h = std::max(1, static_cast<int>(std::lround(outW / aspect_)));  // bars top and bottom
    frameX_ = (outW - w) / 2;
    frameY_ = (outH - h) / 2;
    frameW_ = w;
    frameH_ = h;
}

void Window::SetTouchArea(int x, int y, int w, int h) {
    touchX_ = x;
    touchY_ = y;
    touchW_ = std::max(w, 1);
    touchH_ = std::max(h, 1);
}

void Window::SetTouchAreaToOutput() {
    int outW = 1, outH = 1;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    SetTouchArea(0, 0, outW, outH);
}

Vector2 Window::ToScreen(float windowX, float windowY) const {
    int winW = 1, winH = 1, outW = 1, outH = 1;
    SDL_GetWindowSize(window_, &winW, &winH);
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    // Window points to output pixels (they differ on high-DPI screens), then into the frame.
    float px = windowX * static_cast<float>(outW) / static_cast<float>(std::max(winW, 1));
    float py = windowY * static_cast<float>(outH) / static_cast<float>(std::max(winH, 1));
    return {px - static_cast<float>(frameX_), static_cast<float>(frameH_) - (py - frameY_)};
}

Vector2 Window::TouchToScreen(float x, float y) const {
    float px = static_cast<float>(touchX_) + x * static_cast<float>(touchW_);
    float py = static_cast<float>(touchY_) + y * static_cast<float>(touchH_);
    return {px - static_cast<float>(frameX_), static_cast<float>(frameH_) - (py - frameY_)};
}

bool Window::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            // SDL resets its renderer's viewport to the whole output when the window's size
            // changes, so touches queued after this event are normalised over that until the
            // next FitFrame; pointer events after it already belong to the new frame.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
                PlaceFrame();
                SetTouchAreaToOutput();
            }
            // The window system may have dropped what the window showed; a frame drawn in
            // memory is then sent whole, not only the rows that changed.
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_SHOWN ||
                e.window.event == SDL_WINDOWEVENT_RESTORED)
                outputLost_ = true;
            return e.window.event != SDL_WINDOWEVENT_CLOSE;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            Input::FeedPointer(
                PointerSource::Mouse,
                e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Input::FeedPointer(
                PointerSource::Mouse, PointerPhase::Move,
                ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only the first finger down is the pointer; later fingers wait until it lifts.
            if (e.type == SDL_FINGERDOWN && finger_ < 0) finger_ = e.tfinger.fingerId;
            if (e.tfinger.fingerId != finger_) break;
            Vector2 p = TouchToScreen(e.tfinger.x, e.tfinger.y);
            PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                 : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                          : PointerPhase::Move;
            Input::FeedPointer(PointerSource::Touch, phase, p);
            if (e.type == SDL_FINGERUP) finger_ = -1;
            break;
        }
        default:
            break;
    }
    return true;
}

}  // namespace engine
