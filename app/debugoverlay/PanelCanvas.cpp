/*
 * Gives the panel a renderer: the device's native one when there are no overlay pixels, otherwise
 * a software renderer over those pixels. Bind records the device id, and for pixels their address
 * and size, and Matches compares them with the device's present state.
 */
#include "app/debugoverlay/PanelCanvas.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"

namespace debugoverlay {

PanelCanvas::~PanelCanvas() {
    Release();
}

void PanelCanvas::Release() {
    // A set surface_ marks renderer_ as owned; a borrowed one is only forgotten. The renderer goes
    // before the surface it draws into.
    if (surface_) {
        // The renderer is ours only when it draws into a surface of ours.
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    renderer_ = nullptr;
    surface_ = nullptr;
    pixels_ = nullptr;
    deviceId_ = 0;
    width_ = height_ = 0;
}

bool PanelCanvas::Matches(engine::RenderDevice& device) const {
    if (device.Id() != deviceId_ || !renderer_) return false;
    if (!surface_) return device.OverlayPixels() == nullptr && renderer_ == device.Native();
    // A resized frame lives in new memory.
    return device.OverlayPixels() == pixels_ && device.Width() == width_ &&
           device.Height() == height_;
}

bool PanelCanvas::Bind(engine::RenderDevice& device) {
    Release();
    uint32_t* pixels = device.OverlayPixels();
    if (!pixels) {
        renderer_ = device.Native();
    } else {
        // SDL neither copies nor frees these pixels, so they must outlive the surface. Rows have
        // no padding: a width of 1080 gives 4320 bytes.
        surface_ = SDL_CreateRGBSurfaceWithFormatFrom(pixels, device.Width(), device.Height(), 32,
                                                      device.Width() * 4, SDL_PIXELFORMAT_RGBA32);
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) {
            // The error is read before Release, whose SDL calls could replace it.
            engine::Log::Warning(std::string("DebugOverlay: cannot draw over the frame: ") +
                                 SDL_GetError());
            Release();
            return false;
        }
        pixels_ = pixels;
        width_ = device.Width();
        height_ = device.Height();
    }
    deviceId_ = device.Id();
    return renderer_ != nullptr;
}

}  // namespace debugoverlay
