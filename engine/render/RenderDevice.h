#pragma once
// Where frames are drawn, with a frame size in pixels. Without a GPU (offscreen frames, and
// windows whose SDL renderer is the software one) the device draws with our own software
// raster into memory (SoftwareRaster): no display and no video driver are needed, and a
// window only gets the finished frame. A window with an accelerated renderer draws through
// SDL's triangle call. Both draw the same DrawList to the same rules, and both can read the
// frame back and save it as PNG.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Color32.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Vertex;
struct SDL_Texture;

namespace engine {

class DrawList;
class FramePresenter;
class RasterPass;
class Texture;

class RenderDevice {
public:
    // A frame of width × height pixels in memory. Null with a log line on failure.
    static std::unique_ptr<RenderDevice> CreateOffscreen(int width, int height);
    // Draws through a renderer that the caller owns and keeps alive longer than the device.
    static std::unique_ptr<RenderDevice> ForRenderer(SDL_Renderer* renderer);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    // Unique per device for the life of the process; textures key their uploads by it.
    uint64_t Id() const { return id_; }
    static bool IsAlive(uint64_t id);
    SDL_Renderer* Native() const { return renderer_; }
    bool IsSoftware() const { return software_; }

    // The frame: its size in pixels and where it sits in the output (window pixels; the
    // window front end letterboxes the frame inside a window of another shape).
    int Width() const { return width_; }
    int Height() const { return height_; }
    int FrameX() const { return frameX_; }
    int FrameY() const { return frameY_; }
    void SetFrame(int x, int y, int width, int height);
    // Offscreen only: a new memory surface of the given size (the frame is cleared).
    bool ResizeOffscreen(int width, int height);

    // Clears the output to black (the bars) and the frame to `background`.
    void BeginFrame(const Color& background);
    // Sorts the list and draws it into the frame.
    void Draw(DrawList& list);
    // Without a GPU: the frame as drawn so far, Width() x Height() pixels of R, G, B, A bytes,
    // rows top first, for a library that draws over the frame before it is shown (the debug
    // panel's software renderer). Null when a GPU draws the frame: draw through Native() then.
    uint32_t* OverlayPixels();
    // Shows the frame (windows); offscreen frames stay readable until the next BeginFrame.
    void Present();
    // The window lost what it showed (it was uncovered or resized): the next Present sends
    // the whole frame again, not only what changed.
    void OutputLost();
    // Rows of the window sent to the window system by the last Present of a frame drawn
    // without a GPU (for benchmarks); 0 when it went through SDL's renderer.
    int LastRowsPresented() const;

    // Without a GPU: bands of the frame drawn at once (see RasterPass); 1 draws on the
    // calling thread only. No effect on a window drawn through a GPU.
    void SetRasterBands(int bands);

    // A window's picture is undefined once presented: with this on, Present() keeps a copy
    // of each frame (a full read-back per frame, so only for screenshots and tests) that the
    // read functions below use. Offscreen frames are always readable.
    void SetKeepFrames(bool keep) { keepFrames_ = keep; }

    // The frame's pixels, RGBA, rows top first. Empty on failure.
    std::vector<uint8_t> ReadPixels() const;
    // One frame pixel in screen coordinates (origin bottom-left); transparent black outside.
    Color32 ReadPixel(int x, int y) const;
    // The current frame as a PNG file; false with a log line on failure.
    bool SaveScreenshot(const std::filesystem::path& file) const;

    // Commands drawn, or SDL draw calls made, by the last Draw (for benchmarks and the debug
    // panel).
    int LastDrawCalls() const { return drawCalls_; }
    // Without a GPU: pixels the last Draw drew anew (a frame is redrawn only where it
    // changed); 0 when a GPU draws the frame.
    int64_t LastRedrawnPixels() const;

private:
    RenderDevice();
    void DrawNative(DrawList& list);
    void PresentRaster();
    void FlushBatch(SDL_Texture* texture);
    std::vector<uint8_t> ReadNow() const;
    bool UsesKept() const { return !offscreen_ && keepFrames_; }

    uint64_t id_;
    SDL_Renderer* renderer_ = nullptr;
    bool offscreen_ = false;  // a frame in memory only, with no SDL renderer
    bool ownsRenderer_ = false;
    bool software_ = false;
    int frameX_ = 0, frameY_ = 0;
    int width_ = 0, height_ = 0;
    int drawCalls_ = 0;
    bool keepFrames_ = false;
    std::vector<uint8_t> kept_;  // the last presented window frame, when kept
    // Drawing without a GPU: the frame in memory, shown in the window's own surface, or
    // when that cannot be written through a texture copied by SDL's renderer.
    std::unique_ptr<RasterPass> raster_;
    std::unique_ptr<FramePresenter> presenter_;
    SDL_Texture* frameTexture_ = nullptr;
    int frameTextureW_ = 0, frameTextureH_ = 0;
    // Reused every frame so steady-state drawing allocates nothing.
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
};

}  // namespace engine
