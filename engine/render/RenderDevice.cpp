#include "engine/render/RenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

std::set<uint64_t>& LiveDevices() {
    static std::set<uint64_t> live;
    return live;
}

uint64_t NextId() {
    static uint64_t next = 1;
    return next++;
}

// An upright textured rectangle in one colour, as SDL's copy wants it: where it goes (SDL
// pixels, y down), which part of the texture (in [0, 1]) and whether that part is mirrored.
struct UprightQuad {
    SDL_FRect dst;
    float u0, v0, u1, v1;  // texture at the left/top and right/bottom edges of dst
    Color32 color;
};

// True when the four vertices are an exact axis-aligned rectangle whose texture runs along
// its sides (u with x, v with y) in one colour: a sprite or an image that is not turned.
bool AsUprightQuad(const DrawVertex* v, float frameHeight, UprightQuad& out) {
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, v[i].position.x);
        x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y);
        y1 = std::max(y1, v[i].position.y);
    }
    if (!(x1 > x0) || !(y1 > y0)) return false;
    float uLeft = 0, uRight = 0, vBottom = 0, vTop = 0;
    int corners = 0;
    for (int i = 0; i < 4; ++i) {
        const DrawVertex& c = v[i];
        if (c.color != v[0].color) return false;
        const bool left = c.position.x == x0, bottom = c.position.y == y0;
        if (!left && c.position.x != x1) return false;
        if (!bottom && c.position.y != y1) return false;
        corners |= 1 << ((left ? 0 : 1) + (bottom ? 0 : 2));
        (left ? uLeft : uRight) = c.uv.x;
        (bottom ? vBottom : vTop) = c.uv.y;
    }
    if (corners != 0xF) return false;
    // Every corner must agree with its side's texture coordinate.
    for (int i = 0; i < 4; ++i) {
        const DrawVertex& c = v[i];
        if (c.uv.x != (c.position.x == x0 ? uLeft : uRight)) return false;
        if (c.uv.y != (c.position.y == y0 ? vBottom : vTop)) return false;
    }
    out.dst = {x0, frameHeight - y1, x1 - x0, y1 - y0};
    out.u0 = uLeft;
    out.u1 = uRight;
    out.v0 = vTop;
    out.v1 = vBottom;
    out.color = v[0].color;
    return true;
}

bool CopyUpright(SDL_Renderer* renderer, SDL_Texture* native, const UprightQuad& q) {
    // The software renderer draws triangles with nearest sampling, each triangle rounding
    // its texture coordinates its own way (a scaled picture shows its diagonal); its copy
    // filters linearly and has no diagonal, so upright pictures go that way.
    int width = 0, height = 0;
    if (SDL_QueryTexture(native, nullptr, nullptr, &width, &height) != 0) return false;
    const float tw = static_cast<float>(width), th = static_cast<float>(height);
    const int sx = static_cast<int>(std::lround(std::min(q.u0, q.u1) * tw));
    const int sy = static_cast<int>(std::lround(std::min(q.v0, q.v1) * th));
    SDL_Rect src{sx, sy, static_cast<int>(std::lround(std::max(q.u0, q.u1) * tw)) - sx,
                 static_cast<int>(std::lround(std::max(q.v0, q.v1) * th)) - sy};
    if (src.w <= 0 || src.h <= 0) return false;
    int flip = SDL_FLIP_NONE;
    if (q.u0 > q.u1) flip |= SDL_FLIP_HORIZONTAL;
    if (q.v0 > q.v1) flip |= SDL_FLIP_VERTICAL;
    SDL_SetTextureColorMod(native, q.color.r, q.color.g, q.color.b);
    SDL_SetTextureAlphaMod(native, q.color.a);
    SDL_RenderCopyExF(renderer, native, &src, &q.dst, 0, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(native, 255, 255, 255);
    SDL_SetTextureAlphaMod(native, 255);
    return true;
}

// How many texels of the full picture fall on one pixel where the command draws it: the
// square root of its triangles' texture area over their area on screen.
float TexelsPerPixel(const DrawList& list, const DrawList::Command& c) {
    const auto& v = list.Vertices();
    const auto& idx = list.Indices();
    double screen = 0, texels = 0;
    for (uint32_t i = 0; i + 2 < c.indexCount; i += 3) {
        const DrawVertex& a = v[c.firstVertex + idx[c.firstIndex + i]];
        const DrawVertex& b = v[c.firstVertex + idx[c.firstIndex + i + 1]];
        const DrawVertex& d = v[c.firstVertex + idx[c.firstIndex + i + 2]];
        auto area = [](Vector2 p, Vector2 q, Vector2 r) {
            return std::abs(
                static_cast<double>((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)));
        };
        screen += area(a.position, b.position, d.position);
        texels += area(a.uv, b.uv, d.uv);
    }
    if (!(screen > 0)) return 1;
    texels *= static_cast<double>(c.texture->Width()) * c.texture->Height();
    return static_cast<float>(std::sqrt(texels / screen));
}

}  // namespace

RenderDevice::RenderDevice() : id_(NextId()) {
    LiveDevices().insert(id_);
}

RenderDevice::~RenderDevice() {
    LiveDevices().erase(id_);
    if (ownsRenderer_ && renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool RenderDevice::IsAlive(uint64_t id) {
    return LiveDevices().count(id) != 0;
}

std::unique_ptr<RenderDevice> RenderDevice::CreateOffscreen(int width, int height) {
    std::unique_ptr<RenderDevice> d(new RenderDevice());
    if (!d->ResizeOffscreen(width, height)) return nullptr;
    return d;
}

bool RenderDevice::ResizeOffscreen(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("RenderDevice: the frame needs a positive size");
        return false;
    }
    if (renderer_ && !ownsRenderer_) return false;  // a window's renderer: not ours to replace
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = s ? SDL_CreateSoftwareRenderer(s) : nullptr;
    if (!r) {
        Log::Error(std::string("RenderDevice: cannot create the offscreen frame: ") +
                   SDL_GetError());
        if (s) SDL_FreeSurface(s);
        return false;
    }
    // Textures uploaded to the old renderer die with it: a new id makes them upload again.
    if (renderer_) {
        LiveDevices().erase(id_);
        SDL_DestroyRenderer(renderer_);
        id_ = NextId();
        LiveDevices().insert(id_);
    }
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = s;
    renderer_ = r;
    ownsRenderer_ = true;
    software_ = true;
    SetFrame(0, 0, width, height);
    return true;
}

std::unique_ptr<RenderDevice> RenderDevice::ForRenderer(SDL_Renderer* renderer) {
    if (!renderer) return nullptr;
    std::unique_ptr<RenderDevice> d(new RenderDevice());
    d->renderer_ = renderer;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0)
        d->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    d->SetFrame(0, 0, w, h);
    return d;
}

void RenderDevice::SetFrame(int x, int y, int width, int height) {
    frameX_ = x;
    frameY_ = y;
    width_ = width;
    height_ = height;
}

void RenderDevice::BeginFrame(const Color& background) {
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect frame{frameX_, frameY_, width_, height_};
    SDL_RenderSetViewport(renderer_, &frame);
    Color32 bg = Color32::From(background);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
    SDL_Rect all{0, 0, width_, height_};
    SDL_RenderFillRect(renderer_, &all);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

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
    drawCalls_ = 0;
    const auto& verts = list.Vertices();
    const auto& idx = list.Indices();
    const float h = static_cast<float>(height_);
    SDL_Texture* batchNative = nullptr;
    int32_t batchClip = -2;  // no batch yet
    for (const auto& c : list.Commands()) {
        SDL_Texture* native = nullptr;
        if (c.texture) {
            const int level = c.texture->LevelFor(TexelsPerPixel(list, c));
            native = c.texture->NativeFor(*this, level);
            if (!native) continue;  // failed upload: skip rather than draw white
        }
        if (native != batchNative || c.clip != batchClip) {
            FlushBatch(batchNative);
            if (c.clip != batchClip) {
                if (c.clip < 0) {
                    SDL_RenderSetClipRect(renderer_, nullptr);
                } else {
                    const ClipRect& r = list.Clips()[static_cast<size_t>(c.clip)];
                    SDL_Rect sr{static_cast<int>(r.x), static_cast<int>(h - (r.y + r.height)),
                                static_cast<int>(r.width), static_cast<int>(r.height)};
                    SDL_RenderSetClipRect(renderer_, &sr);
                }
            }
            batchNative = native;
            batchClip = c.clip;
        }
        if (software_ && native && c.vertexCount == 4 && c.indexCount == 6) {
            UprightQuad q;
            if (AsUprightQuad(&verts[c.firstVertex], h, q)) {
                FlushBatch(batchNative);
                if (CopyUpright(renderer_, native, q)) {
                    ++drawCalls_;
                    continue;
                }
            }
        }
        auto convert = [&](const DrawVertex& v) {
            SDL_Vertex sv;
            sv.position = {v.position.x, h - v.position.y};
            sv.color = {v.color.r, v.color.g, v.color.b, v.color.a};
            sv.tex_coord = {v.uv.x, v.uv.y};
            return sv;
        };
        if (software_) {
            // The software renderer turns two triangles in a row that share two vertices and
            // make an exact axis-aligned rectangle into a plain copy, which ignores the
            // texture coordinates' orientation (mirrored sprites would show unmirrored).
            // Giving every triangle its own three vertices keeps it off that path; shared
            // corners keep exactly the same position, so neighbouring pieces meet without
            // a crack where SDL rounds their common edge.
            for (uint32_t i = 0; i < c.indexCount; ++i) {
                batchIndices_.push_back(static_cast<int>(batchVertices_.size()));
                batchVertices_.push_back(convert(verts[c.firstVertex + idx[c.firstIndex + i]]));
            }
            continue;
        }
        const int base = static_cast<int>(batchVertices_.size());
        for (uint32_t i = 0; i < c.vertexCount; ++i)
            batchVertices_.push_back(convert(verts[c.firstVertex + i]));
        for (uint32_t i = 0; i < c.indexCount; ++i)
            batchIndices_.push_back(base + idx[c.firstIndex + i]);
    }
    FlushBatch(batchNative);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void RenderDevice::Present() {
    if (surface_) {
        SDL_RenderFlush(renderer_);
        return;
    }
    if (keepFrames_) kept_ = ReadNow();
    SDL_RenderPresent(renderer_);
}

std::vector<uint8_t> RenderDevice::ReadPixels() const {
    return UsesKept() ? kept_ : ReadNow();
}

std::vector<uint8_t> RenderDevice::ReadNow() const {
    std::vector<uint8_t> out(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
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
        size_t i = (static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_) +
                    static_cast<size_t>(x)) *
                   4;
        if (i + 3 >= kept_.size()) return {0, 0, 0, 0};
        return {kept_[i], kept_[i + 1], kept_[i + 2], kept_[i + 3]};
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
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), width_, height_, 32, width_ * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
    SDL_FreeSurface(s);
    if (!ok) Log::Error("RenderDevice: cannot write " + file.string() + ": " + IMG_GetError());
    return ok;
}

}  // namespace engine
