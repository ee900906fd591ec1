#include "engine/render/FramePresenter.h"

#include <SDL.h>

#include <algorithm>

#include "engine/render/RasterBands.h"

namespace engine {

namespace {

// The frame's pixels are R, G, B, A bytes in memory: on this little-endian layout a pixel
// read as one number is A << 24 | B << 16 | G << 8 | R. Each conversion also tells whether
// the row differs from what the surface held, so unchanged rows are not sent again; both
// loops are plain enough for the compiler to vectorise.

// Surfaces with the same byte order (R, G, B first in memory).
bool SameOrder(const uint32_t* from, uint32_t* to, int count, uint32_t opaque) {
    uint32_t differs = 0;
    for (int i = 0; i < count; ++i) {
        const uint32_t p = (from[i] & 0x00FFFFFFu) | opaque;
        differs |= p ^ to[i];
        to[i] = p;
    }
    return differs != 0;
}

// Surfaces in B, G, R order (what X servers and most desktops show).
bool SwapRedBlue(const uint32_t* from, uint32_t* to, int count, uint32_t opaque) {
    uint32_t differs = 0;
    for (int i = 0; i < count; ++i) {
        const uint32_t s = from[i];
        const uint32_t p = (s & 0x0000FF00u) | ((s >> 16) & 0xFFu) | ((s & 0xFFu) << 16) | opaque;
        differs |= p ^ to[i];
        to[i] = p;
    }
    return differs != 0;
}

}  // namespace

FramePresenter::FramePresenter(SDL_Window* window)
    : window_(window), bands_(std::make_unique<RasterBands>(RasterBands::ForThisMachine())) {}

FramePresenter::~FramePresenter() = default;

bool FramePresenter::Bind(SDL_Surface* surface) {
    const SDL_PixelFormat* f = surface->format;
    convert_ = nullptr;
    if (f->BytesPerPixel != 4 || SDL_MUSTLOCK(surface) || surface->pitch % 4 != 0) return false;
    const bool rgb = f->Rmask == 0x000000FFu && f->Gmask == 0x0000FF00u && f->Bmask == 0x00FF0000u;
    const bool bgr = f->Rmask == 0x00FF0000u && f->Gmask == 0x0000FF00u && f->Bmask == 0x000000FFu;
    if ((!rgb && !bgr) || (f->Amask != 0 && f->Amask != 0xFF000000u)) return false;
    convert_ = rgb ? SameOrder : SwapRedBlue;
    // The screen is opaque: where blending left alpha below 255 a window with an alpha
    // channel would otherwise show the desktop through the frame.
    opaque_ = f->Amask;
    surface_ = surface;
    surfaceW_ = surface->w;
    surfaceH_ = surface->h;
    whole_ = true;
    return true;
}

void FramePresenter::ConvertBand(int band) {
    const Job& j = job_;
    const int rows = j.y1 - j.y0, count = bands_->Count();
    for (int row = j.y0 + rows * band / count; row < j.y0 + rows * (band + 1) / count; ++row) {
        const uint32_t* from = j.pixels +
                               static_cast<size_t>(row - j.y) * static_cast<size_t>(j.width) +
                               static_cast<size_t>(j.x0 - j.x);
        auto* to =
            reinterpret_cast<uint32_t*>(j.surface + static_cast<size_t>(row) * j.pitch) + j.x0;
        rowChanged_[static_cast<size_t>(row - j.y0)] = convert_(from, to, j.x1 - j.x0, opaque_);
    }
}

void FramePresenter::PaintBars(SDL_Surface* surface, int width, int height, int x, int y) {
    const uint32_t black = opaque_;
    const SDL_Rect bars[] = {{0, 0, surface->w, y},
                             {0, y + height, surface->w, surface->h - (y + height)},
                             {0, y, x, height},
                             {x + width, y, surface->w - (x + width), height}};
    for (const SDL_Rect& r : bars)
        if (r.w > 0 && r.h > 0) SDL_FillRect(surface, &r, black);
}

bool FramePresenter::Show(const uint32_t* pixels, int width, int height, int x, int y) {
    lastRowsSent_ = 0;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return false;
    if (surface != surface_ || surface->w != surfaceW_ || surface->h != surfaceH_ || !convert_) {
        if (!Bind(surface)) return false;
    }
    // A frame that does not fit the surface (a resize not yet seen by the caller) is shown
    // cut to it; the next frame is placed anew.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + width, surface->w), y1 = std::min(y + height, surface->h);
    if (x != frameX_ || y != frameY_ || width != frameW_ || height != frameH_) whole_ = true;
    frameX_ = x;
    frameY_ = y;
    frameW_ = width;
    frameH_ = height;
    if (whole_) PaintBars(surface, width, height, x, y);

    // Each band converts its rows and notes which changed; the rows that did are then sent
    // as runs of whole frame rows.
    rowChanged_.assign(static_cast<size_t>(std::max(y1 - y0, 0)), 0);
    job_ = {pixels,        width, x, y, x0, x1, y0, y1, static_cast<uint8_t*>(surface->pixels),
            surface->pitch};
    bands_->Run([this](int band) { ConvertBand(band); });
    rects_.clear();
    for (int row = y0; row < y1; ++row) {
        if (!rowChanged_[static_cast<size_t>(row - y0)]) continue;
        if (!rects_.empty() && rects_.back().y + rects_.back().h == row)
            ++rects_.back().h;
        else
            rects_.push_back({x0, row, x1 - x0, 1});
        ++lastRowsSent_;
    }
    if (whole_) {
        rects_.assign(1, {0, 0, surface->w, surface->h});
        lastRowsSent_ = surface->h;
    }
    whole_ = false;
    if (rects_.empty()) return true;
    if (SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size())) !=
        0) {
        whole_ = true;  // what the window shows is not known now
        return false;
    }
    return true;
}

}  // namespace engine
