/*
 * Draws each frame by one of two paths, chosen by whether raster_ exists: into memory through a
 * RasterPass, or through SDL's renderer with triangles gathered into batches. A caller runs
 * BeginFrame, Draw, then Present; with a raster, Present finishes the frame and, for a window,
 * hands it to the presenter or, failing that, to a streaming texture. Frame size and position are
 * shared by both paths and change together in SetFrame. The draw list and ReadPixel count y from
 * the bottom while pixel rows run from the top, so y is flipped on the way.
 */
#include "engine/render/RenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/FramePresenter.h"
#include "engine/render/RasterPass.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Ids of the devices that exist now, entered by the constructor and removed by the destructor. The
// set is built on first use, so no static initialisation order matters.
std::set<uint64_t>& LiveDevices() {
    static std::set<uint64_t> live;
    return live;
}

// Ids count up from 1 and are not handed out again, so an id kept from a destroyed device cannot
// match a later one, as a reused address could.
uint64_t NextId() {
    static uint64_t next = 1;
    return next++;
}

}  // namespace

RenderDevice::RenderDevice() : id_(NextId()) {
    LiveDevices().insert(id_);
}

RenderDevice::~RenderDevice() {
    LiveDevices().erase(id_);
    // The texture goes before its renderer: destroying a renderer frees its textures too, and the
    // handle would then dangle.
    if (frameTexture_) SDL_DestroyTexture(frameTexture_);
    if (ownsRenderer_ && renderer_) SDL_DestroyRenderer(renderer_);
}

bool RenderDevice::IsAlive(uint64_t id) {
    return LiveDevices().count(id) != 0;
}

std::unique_ptr<RenderDevice> RenderDevice::CreateOffscreen(int width, int height) {
    // The constructor is private, which std::make_unique cannot reach, hence the plain new.
    std::unique_ptr<RenderDevice> d(new RenderDevice());
    if (!d->ResizeOffscreen(width, height)) return nullptr;
    return d;
}

bool RenderDevice::ResizeOffscreen(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("RenderDevice: the frame needs a positive size");
        return false;
    }
    if (renderer_) return false;  // a window's renderer: not ours to replace
    if (!raster_) raster_ = std::make_unique<RasterPass>();
    offscreen_ = true;
    software_ = true;
    SetFrame(0, 0, width, height);
    // SetFrame leaves the raster alone when the size is unchanged; this call gives a fresh surface
    // in that case too.
    raster_->Resize(width, height);
    return true;
}

std::unique_ptr<RenderDevice> RenderDevice::ForRenderer(SDL_Renderer* renderer) {
    if (!renderer) return nullptr;
    std::unique_ptr<RenderDevice> d(new RenderDevice());
    d->renderer_ = renderer;
    SDL_RendererInfo info{};
    // If the query fails, software_ stays false and the device draws through SDL's renderer.
    if (SDL_GetRendererInfo(renderer, &info) == 0)
        d->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Without a GPU the frame is drawn in memory and the window only shows it.
    if (d->software_) {
        d->raster_ = std::make_unique<RasterPass>();
        if (SDL_Window* window = SDL_RenderGetWindow(renderer))
            d->presenter_ = std::make_unique<FramePresenter>(window);
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    // Comes after the raster is made, because SetFrame is what gives the raster its size.
    d->SetFrame(0, 0, w, h);
    return d;
}

void RenderDevice::SetFrame(int x, int y, int width, int height) {
    frameX_ = x;
    frameY_ = y;
    // Compared before width_ and height_ take the new values. A frame that only moves keeps its
    // raster surface.
    if (raster_ && (width != width_ || height != height_)) raster_->Resize(width, height);
    width_ = width;
    height_ = height;
}

void RenderDevice::SetRasterBands(int bands) {
    if (raster_) raster_->SetBands(bands);
}

void RenderDevice::BeginFrame(const Color& background) {
    if (raster_) {
        raster_->Begin(Color32::From(background));
        return;
    }
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect frame{frameX_, frameY_, width_, height_};
    SDL_RenderSetViewport(renderer_, &frame);
    Color32 bg = Color32::From(background);
    // Without blending the background replaces the black just cleared, alpha included; blended, a
    // background of alpha 128 would come out about half as bright.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
    SDL_Rect all{0, 0, width_, height_};
    SDL_RenderFillRect(renderer_, &all);
    // SDL_RenderGeometry takes the renderer's blend mode when it has no texture, so untextured
    // commands need this to be see-through.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Sends the gathered triangles as one SDL call under the clip set at that moment. An empty batch
// costs no call and is not counted; clearing keeps the vectors' capacity for the next batch.
void RenderDevice::FlushBatch(SDL_Texture* texture) {
    if (batchIndices_.empty()) return;
    SDL_RenderGeometry(renderer_, texture, batchVertices_.data(),
                       static_cast<int>(batchVertices_.size()), batchIndices_.data(),
                       static_cast<int>(batchIndices_.size()));
    ++drawCalls_;
    batchVertices_.clear();
    batchIndices_.clear();
}

void RenderDevice::Draw(DrawList& list) {
    list.Sort();
    if (raster_) {
        raster_->Draw(list);
        drawCalls_ = raster_->LastCommands();
    } else {
        DrawNative(list);
    }
}

void RenderDevice::DrawNative(DrawList& list) {
    drawCalls_ = 0;
    const auto& verts = list.Vertices();
    const auto& idx = list.Indices();
    const float h = static_cast<float>(height_);
    SDL_Texture* batchNative = nullptr;
    // Differs from -1 and from any clip index, so a first command with either sets its clip
    // rectangle instead of inheriting an old one.
    int32_t batchClip = -2;  // no batch yet
    for (const auto& c : list.Commands()) {
        SDL_Texture* native = nullptr;
        if (c.texture) {
            const int level = c.texture->LevelFor(list.TexelsPerPixel(c));
            native = c.texture->NativeFor(*this, level);
            // Skipping before the batch state is touched lets the commands on either side still
            // share a batch.
            if (!native) continue;  // failed upload: skip rather than draw white
        }
        // The flush must precede the clip change, since the waiting triangles belong to the old
        // clip and texture.
        if (native != batchNative || c.clip != batchClip) {
            FlushBatch(batchNative);
            if (c.clip != batchClip) {
                if (c.clip < 0) {
                    SDL_RenderSetClipRect(renderer_, nullptr);
                } else {
                    const ClipRect& r = list.Clips()[static_cast<size_t>(c.clip)];
                    // From the bottom edge to SDL's top edge: in a frame 600 high, a clip at y 100
                    // with height 50 starts at row 450. Fractions are cut off.
                    SDL_Rect sr{static_cast<int>(r.x), static_cast<int>(h - (r.y + r.height)),
                                static_cast<int>(r.width), static_cast<int>(r.height)};
                    SDL_RenderSetClipRect(renderer_, &sr);
                }
            }
            batchNative = native;
            batchClip = c.clip;
        }
        auto convert = [&](const DrawVertex& v) {
            SDL_Vertex sv;
            sv.position = {v.position.x, h - v.position.y};
            sv.color = {v.color.r, v.color.g, v.color.b, v.color.a};
            sv.tex_coord = {v.uv.x, v.uv.y};
            return sv;
        };
        // Taken after any flush, which resets it to 0. A command's indices count from its own
        // first vertex: with 4 vertices already batched, its index 2 becomes 6.
        const int base = static_cast<int>(batchVertices_.size());
        for (uint32_t i = 0; i < c.vertexCount; ++i)
            batchVertices_.push_back(convert(verts[c.firstVertex + i]));
        for (uint32_t i = 0; i < c.indexCount; ++i)
            batchIndices_.push_back(base + idx[c.firstIndex + i]);
    }
    FlushBatch(batchNative);
    // Leaves no clip behind for whatever draws through the renderer next.
    SDL_RenderSetClipRect(renderer_, nullptr);
}

uint32_t* RenderDevice::OverlayPixels() {
    if (!raster_) return nullptr;
    // A frame with nothing drawn still owes its background, which must lie under the overlay.
    raster_->Finish();
    // What is drawn over the frame is not the draw list's: the next frame is drawn whole.
    raster_->Invalidate();
    return raster_->Pixels();
}

void RenderDevice::Present() {
    if (raster_) {
        raster_->Finish();
        if (!offscreen_) PresentRaster();
        return;
    }
    // Read before presenting, while the picture is still defined. ReadNow is needed here, as
    // ReadPixels would only return the previous kept_.
    if (keepFrames_) kept_ = ReadNow();
    SDL_RenderPresent(renderer_);
}

void RenderDevice::OutputLost() {
    if (presenter_) presenter_->Invalidate();
}

int64_t RenderDevice::LastRedrawnPixels() const {
    return raster_ ? raster_->LastRedrawnPixels() : 0;
}

int RenderDevice::LastRowsPresented() const {
    return presenter_ ? presenter_->LastRowsSent() : 0;
}

void RenderDevice::PresentRaster() {
    if (keepFrames_) kept_ = ReadNow();
    if (presenter_) {
        // Viewport and clip changes queued for the renderer are carried out before the
        // window shows the frame, as a present through the renderer would.
        SDL_RenderFlush(renderer_);
        if (presenter_->Show(raster_->Pixels(), width_, height_, frameX_, frameY_)) return;
    }
    // The streaming texture is reused until the frame size changes. If creation fails the pointer
    // stays null, so the next present tries again.
    if (!frameTexture_ || frameTextureW_ != width_ || frameTextureH_ != height_) {
        if (frameTexture_) SDL_DestroyTexture(frameTexture_);
        frameTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                          SDL_TEXTUREACCESS_STREAMING, width_, height_);
        frameTextureW_ = width_;
        frameTextureH_ = height_;
        if (!frameTexture_) {
            Log::Error(std::string("RenderDevice: cannot show the frame: ") + SDL_GetError());
            return;
        }
        // Blended pixels can hold alpha below 255; a blending copy would darken them against the
        // black clear.
        SDL_SetTextureBlendMode(frameTexture_, SDL_BLENDMODE_NONE);
    }
    SDL_UpdateTexture(frameTexture_, nullptr, raster_->Pixels(), width_ * 4);
    // The bars round the frame, then the frame; the viewport stays on the frame, where the
    // window keeps it for its touches.
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // In output coordinates, so the viewport must be reset first: with it still on a frame at x
    // 100, the picture would land at 200.
    const SDL_Rect frame{frameX_, frameY_, width_, height_};
    SDL_RenderCopy(renderer_, frameTexture_, nullptr, &frame);
    SDL_RenderPresent(renderer_);
    SDL_RenderSetViewport(renderer_, &frame);
}

std::vector<uint8_t> RenderDevice::ReadPixels() const {
    return UsesKept() ? kept_ : ReadNow();
}

std::vector<uint8_t> RenderDevice::ReadNow() const {
    std::vector<uint8_t> out(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    if (raster_) {
        // Copying with differing sizes could read past the raster's pixels; the result is then all
        // zeros, at full length, rather than empty.
        if (raster_->Width() == width_ && raster_->Height() == height_)
            std::memcpy(out.data(), raster_->Pixels(), out.size());
        return out;
    }
    SDL_RenderFlush(renderer_);
    // Reads are relative to the viewport, which is the frame.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), width_ * 4) !=
        0) {
        Log::Error(std::string("RenderDevice: cannot read the frame: ") + SDL_GetError());
        out.clear();
    }
    return out;
}

Color32 RenderDevice::ReadPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    if (UsesKept()) {
        // Row 0 is the top one: in a frame 600 high, y 0 reads row 599.
        size_t i = (static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_) +
                    static_cast<size_t>(x)) *
                   4;
        // kept_ is empty before the first present and after a failed read.
        if (i + 3 >= kept_.size()) return {0, 0, 0, 0};
        return {kept_[i], kept_[i + 1], kept_[i + 2], kept_[i + 3]};
    }
    if (raster_) {
        if (raster_->Width() != width_ || raster_->Height() != height_) return {0, 0, 0, 0};
        const uint32_t p =
            raster_->Pixels()[static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_) +
                              static_cast<size_t>(x)];
        return {static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 8),
                static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 24)};
    }
    SDL_RenderFlush(renderer_);
    SDL_Rect r{x, height_ - 1 - y, 1, 1};
    uint8_t p[4] = {};
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, p, 4) != 0) {
        Log::Warning(std::string("RenderDevice: cannot read a pixel: ") + SDL_GetError());
        return {0, 0, 0, 0};
    }
    return {p[0], p[1], p[2], p[3]};
}

bool RenderDevice::SaveScreenshot(const std::filesystem::path& file) const {
    std::vector<uint8_t> px = ReadPixels();
    if (px.empty()) return false;
    // The screen is opaque: blending leaves alpha below 255 where see-through things were
    // drawn, which image viewers would show as holes in the picture.
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    // The surface borrows px instead of copying it, so px must outlive the save.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), width_, height_, 32, width_ * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    std::error_code ec;
    // The error code keeps a failure here from throwing; a folder that is still missing shows up
    // as a failed save below, which is logged.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
    SDL_FreeSurface(s);
    if (!ok) Log::Error("RenderDevice: cannot write " + file.string() + ": " + IMG_GetError());
    return ok;
}

}  // namespace engine
