#pragma once
// Shows a frame drawn in memory in its window with no GPU in between: the frame's pixels are
// converted once, straight into the window's own surface (the memory the window system
// shows, shared with the X server where it can be), and the window system is handed only
// the rows that changed since the last frame shown. Going through SDL's renderer instead
// costs a copy into a texture, a clear of the whole window and a converting blit per frame,
// which at 1080 × 1920 was more than the drawing itself.

#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Rect;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

class RasterBands;

class FramePresenter {
public:
    explicit FramePresenter(SDL_Window* window);
    ~FramePresenter();
    FramePresenter(const FramePresenter&) = delete;
    FramePresenter& operator=(const FramePresenter&) = delete;

    // Shows `pixels` (width × height, R, G, B, A bytes per pixel, rows top first) with its
    // top-left at (x, y) of the window, the rest of the window black. False, with nothing
    // shown, when the window's surface is not one this can write (the caller shows the frame
    // another way).
    bool Show(const uint32_t* pixels, int width, int height, int x, int y);
    // The window lost what it showed (uncovered, resized): the next Show sends all of it.
    void Invalidate() { whole_ = true; }

    // Rows sent to the window system by the last Show (for benchmarks and tests).
    int LastRowsSent() const { return lastRowsSent_; }

private:
    // Converts one frame row into the surface; true when it differs from what was there.
    using ConvertRow = bool (*)(const uint32_t* from, uint32_t* to, int count, uint32_t opaque);
    bool Bind(SDL_Surface* surface);
    // Converts the rows of one band of job_.
    void ConvertBand(int band);
    void PaintBars(SDL_Surface* surface, int width, int height, int x, int y);

    SDL_Window* window_;
    SDL_Surface* surface_ = nullptr;  // the surface converted into last
    int surfaceW_ = 0, surfaceH_ = 0;
    int frameX_ = -1, frameY_ = -1, frameW_ = 0, frameH_ = 0;
    ConvertRow convert_ = nullptr;
    uint32_t opaque_ = 0;  // the surface's alpha bits, all set
    bool whole_ = true;
    int lastRowsSent_ = 0;
    // Converting is a pass over every pixel, so it is split between cores as the drawing is.
    std::unique_ptr<RasterBands> bands_;
    struct Job {  // the frame being converted, the part of it inside the surface
        const uint32_t* pixels;
        int width, x, y;
        int x0, x1, y0, y1;
        uint8_t* surface;
        int pitch;
    } job_{};
    std::vector<uint8_t> rowChanged_;  // per window row, from the last conversion
    std::vector<SDL_Rect> rects_;
};

}  // namespace engine
