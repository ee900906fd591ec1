#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/ImageHeader.h"
#include "engine/render/RenderDevice.h"

namespace engine {

namespace {

void EnsureImageInit() {
    static bool done = [] {
        IMG_Init(IMG_INIT_PNG);
        return true;
    }();
    (void)done;
}

}  // namespace

namespace {
uint64_t NextSerial() {
    static uint64_t next = 0;
    return ++next;
}
// Levels a serial leaves room for in a raster image's id.
constexpr uint64_t kLevelsPerSerial = 64;
}  // namespace

Texture::Texture() : serial_(NextSerial()) {}

Texture::~Texture() {
    DropNative();
    DropLevels();
    if (surface_) SDL_FreeSurface(surface_);
}

void Texture::DropNative() const {
    // A device destroys its textures with its SDL renderer; only a live device's copy is ours
    // to free.
    const bool alive = RenderDevice::IsAlive(nativeDevice_);
    if (native_ && alive) SDL_DestroyTexture(native_);
    for (SDL_Texture* t : levelNatives_)
        if (t && alive) SDL_DestroyTexture(t);
    levelNatives_.clear();
    native_ = nullptr;
    nativeDevice_ = 0;
}

void Texture::DropLevels() const {
    for (const RasterCopy& r : rasterCopies_)
        if (r.owned) SDL_FreeSurface(r.surface);
    rasterCopies_.clear();
    const bool alive = RenderDevice::IsAlive(nativeDevice_);
    for (SDL_Texture* t : levelNatives_)
        if (t && alive) SDL_DestroyTexture(t);
    levelNatives_.clear();
    for (SDL_Surface* s : levels_) SDL_FreeSurface(s);
    levels_.clear();
}

namespace {

// Half the size of `src` (RGBA32), each pixel the average of the 2 × 2 it covers. Colours
// are weighted by their alpha, so transparent texels do not darken an edge.
SDL_Surface* HalveSurface(const SDL_Surface* src) {
    const int w = std::max(1, src->w / 2), h = std::max(1, src->h / 2);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!dst) return nullptr;
    SDL_SetSurfaceBlendMode(dst, SDL_BLENDMODE_NONE);
    auto at = [&](int x, int y) {
        x = std::min(x, src->w - 1);
        y = std::min(y, src->h - 1);
        return static_cast<const uint8_t*>(src->pixels) + y * src->pitch + x * 4;
    };
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<uint8_t*>(dst->pixels) + y * dst->pitch;
        for (int x = 0; x < w; ++x) {
            unsigned sum[3] = {0, 0, 0}, alpha = 0;
            for (int k = 0; k < 4; ++k) {
                const uint8_t* p = at(x * 2 + (k & 1), y * 2 + (k >> 1));
                for (int c = 0; c < 3; ++c) sum[c] += p[c] * p[3];
                alpha += p[3];
            }
            uint8_t* q = row + x * 4;
            for (int c = 0; c < 3; ++c)
                q[c] = alpha ? static_cast<uint8_t>((sum[c] + alpha / 2) / alpha) : 0;
            q[3] = static_cast<uint8_t>((alpha + 2) / 4);
        }
    }
    return dst;
}

// Whether some texel of `src` (RGBA32) is fully transparent, and whether all are opaque.
struct AlphaSeen {
    bool anyClear = false, allOpaque = true;
};
AlphaSeen SeeAlpha(const SDL_Surface* src) {
    AlphaSeen seen;
    for (int y = 0; y < src->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(src->pixels) + y * src->pitch;
        for (int x = 0; x < src->w; ++x) {
            seen.anyClear = seen.anyClear || row[x * 4 + 3] == 0;
            seen.allOpaque = seen.allOpaque && row[x * 4 + 3] == 255;
        }
    }
    return seen;
}

// A copy of `src` (RGBA32) to upload: fully transparent texels take the mean colour of their
// visible neighbours. Filtering mixes a texel with its neighbours by their colour and alpha
// separately, so the black of transparent texels would otherwise darken every edge.
SDL_Surface* UploadCopy(const SDL_Surface* src) {
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, src->w, src->h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    auto in = [&](int x, int y) {
        return static_cast<const uint8_t*>(src->pixels) + y * src->pitch + x * 4;
    };
    for (int y = 0; y < src->h; ++y) {
        auto* row = static_cast<uint8_t*>(out->pixels) + y * out->pitch;
        for (int x = 0; x < src->w; ++x) {
            const uint8_t* p = in(x, y);
            uint8_t* q = row + x * 4;
            std::memcpy(q, p, 4);
            if (p[3] != 0) continue;
            unsigned sum[3] = {0, 0, 0}, n = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= src->w || ny >= src->h) continue;
                    const uint8_t* o = in(nx, ny);
                    if (o[3] == 0) continue;
                    for (int c = 0; c < 3; ++c) sum[c] += o[c];
                    ++n;
                }
            if (n)
                for (int c = 0; c < 3; ++c) q[c] = static_cast<uint8_t>(sum[c] / n);
        }
    }
    return out;
}

// Uploads `src` to `renderer` as a blending, linearly filtered texture.
SDL_Texture* Upload(SDL_Renderer* renderer, const SDL_Surface* src) {
    SDL_Surface* copy = UploadCopy(src);
    if (!copy) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, copy);
    SDL_FreeSurface(copy);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

}  // namespace

int Texture::LevelFor(float texelsPerPixel) const {
    int level = 0;
    int w = Width(), h = Height();
    // Each level halves the texels per pixel; stop before a copy would have fewer texels
    // than pixels or before the picture is a single pixel.
    while (texelsPerPixel >= 2 && (w > 1 || h > 1)) {
        texelsPerPixel *= 0.5f;
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        ++level;
    }
    return level;
}

RasterImage Texture::RasterLevel(int level) const {
    usedRound_ = Resources::UseRound();
    level = std::max(level, 0);
    if (static_cast<int>(rasterCopies_.size()) <= level)
        rasterCopies_.resize(static_cast<size_t>(level) + 1);
    RasterCopy& r = rasterCopies_[static_cast<size_t>(level)];
    if (!r.surface) {
        SDL_Surface* s = LevelSurface(level);
        if (!s) return {};
        // A picture without fully transparent texels would upload unchanged: draw from it.
        const AlphaSeen seen = SeeAlpha(s);
        if (seen.anyClear) {
            r.surface = UploadCopy(s);
            r.owned = r.surface != nullptr;
        }
        if (!r.surface) r.surface = s;
        r.opaque = seen.allOpaque;
    }
    return {static_cast<const uint32_t*>(r.surface->pixels),
            r.surface->w,
            r.surface->h,
            r.surface->pitch / 4,
            r.opaque,
            serial_ * kLevelsPerSerial + static_cast<uint64_t>(level % kLevelsPerSerial)};
}

SDL_Surface* Texture::LevelSurface(int level) const {
    // A shrunk copy made already stands without the full picture (which may have been let go).
    if (level > 0 && level <= static_cast<int>(levels_.size()))
        return levels_[static_cast<size_t>(level - 1)];
    if (!Surface() || level <= 0) return surface_;
    while (static_cast<int>(levels_.size()) < level) {
        SDL_Surface* from = levels_.empty() ? surface_ : levels_.back();
        SDL_Surface* half = HalveSurface(from);
        if (!half) return nullptr;
        levels_.push_back(half);
    }
    return levels_[static_cast<size_t>(level - 1)];
}

std::unique_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Surface* rgba = surface;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!rgba) {
            Log::Error(std::string("Texture: cannot convert image: ") + SDL_GetError());
            return nullptr;
        }
    }
    SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_NONE);
    auto t = std::make_unique<Texture>();
    t->surface_ = rgba;
    return t;
}

std::unique_ptr<Texture> Texture::LoadFile(const std::filesystem::path& file) {
    ImageHeader header;
    std::vector<uint8_t> bytes;
    std::string error;
    if (!ImageHeader::ReadFile(file, header, bytes, error)) {
        Log::Error("Texture: " + error);
        return nullptr;
    }
    // Decoded when its pixels are first asked for: most pictures a game loads at start are
    // not on its first screens, and the header has been checked already.
    auto t = std::make_unique<Texture>();
    t->width_ = header.width;
    t->height_ = header.height;
    t->encoded_ = std::move(bytes);
    t->source_ = file.string();
    return t;
}

SDL_Surface* Texture::Surface() const {
    usedRound_ = fullUsedRound_ = Resources::UseRound();
    if (surface_) return surface_;
    if (encoded_.empty() && !(trimmed_ && ReadAgain())) return nullptr;
    EnsureImageInit();
    SDL_RWops* rw = SDL_RWFromConstMem(encoded_.data(), static_cast<int>(encoded_.size()));
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    std::vector<uint8_t>().swap(encoded_);
    if (!s) {
        // Drawn as nothing from here on, at the size its header gave.
        Log::Error("Texture: cannot read " + source_ + ": " + IMG_GetError());
        return nullptr;
    }
    if (s->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (!rgba) {
            Log::Error("Texture: cannot convert " + source_ + ": " + SDL_GetError());
            return nullptr;
        }
        s = rgba;
    }
    if (s->w != width_ || s->h != height_) {
        Log::Error("Texture: " + source_ + " decoded to another size than its header says");
        SDL_FreeSurface(s);
        return nullptr;
    }
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    surface_ = s;
    return surface_;
}

bool Texture::ReadAgain() const {
    trimmed_ = false;
    ImageHeader header;
    std::string error;
    if (!ImageHeader::ReadFile(source_, header, encoded_, error) || header.width != width_ ||
        header.height != height_) {
        Log::Error("Texture: cannot read " + source_ +
                   " again: " + (error.empty() ? "its size has changed" : error));
        std::vector<uint8_t>().swap(encoded_);
        return false;
    }
    return true;
}

void Texture::Trim(uint32_t endingRound) {
    // Only pixels read from a file, unchanged since, can be read again.
    if (!surface_ || source_.empty() || edited_ || fullUsedRound_ == endingRound) return;
    if (usedRound_ == endingRound && !levels_.empty()) {
        // Drawn only from a shrunk copy (a backdrop in a window smaller than the picture):
        // that copy stays and the full-size pixels go.
        DropNative();
        if (!rasterCopies_.empty()) {
            RasterCopy& full = rasterCopies_.front();
            if (full.owned) SDL_FreeSurface(full.surface);
            full = RasterCopy{};
        }
        twoAcross_.reset();
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
        trimmed_ = true;
        return;
    }
    if (usedRound_ == endingRound) return;
    DropNative();
    DropLevels();
    twoAcross_.reset();
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
    trimmed_ = true;
    serial_ = NextSerial();  // pictures made from the old pixels are not taken for the new
}

std::unique_ptr<Texture> Texture::LoadBytes(std::span<const uint8_t> bytes) {
    ImageHeader header;
    std::string error;
    if (bytes.size() > ImageLimits::kMaxFileBytes || !ImageHeader::Read(bytes, header, error)) {
        Log::Error("Texture: cannot decode image bytes: " +
                   (error.empty() ? "more bytes than an image file may have" : error));
        return nullptr;
    }
    EnsureImageInit();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!s) {
        Log::Error(std::string("Texture: cannot decode image bytes: ") + IMG_GetError());
        return nullptr;
    }
    return FromSurface(s);
}

std::unique_ptr<Texture> Texture::FromPixels(int width, int height, std::span<const uint8_t> rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::Error("Texture: pixel data does not match the size");
        return nullptr;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    auto t = FromSurface(s);
    t->SetPixels(rgba);
    return t;
}

int Texture::Width() const {
    return surface_ ? surface_->w : width_;
}
int Texture::Height() const {
    return surface_ ? surface_->h : height_;
}

Color32 Texture::GetPixel(int x, int y) const {
    if (!Surface() || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    const uint8_t* p = row + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Texture::SetPixels(std::span<const uint8_t> rgba) {
    if (!Surface()) return;
    const size_t rowBytes = static_cast<size_t>(surface_->w) * 4;
    if (rgba.size() < rowBytes * static_cast<size_t>(surface_->h)) return;
    for (int y = 0; y < surface_->h; ++y)
        std::memcpy(static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch,
                    rgba.data() + rowBytes * static_cast<size_t>(y), rowBytes);
    stale_ = true;
    edited_ = true;
    serial_ = NextSerial();
    DropLevels();  // remade from the new pixels when next needed
    twoAcross_.reset();
}

const Texture* Texture::TwoAcross() const {
    if (twoAcross_ || !Surface()) return twoAcross_.get();
    const int w = surface_->w, h = surface_->h;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2 * w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return this;  // drawn squeezed from the one picture rather than not at all
    const size_t rowBytes = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y) {
        const auto* from = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
        auto* to = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        std::memcpy(to, from, rowBytes);
        std::memcpy(to + rowBytes, from, rowBytes);
    }
    twoAcross_ = FromSurface(s);
    return twoAcross_.get();
}

std::vector<uint8_t> Texture::Pixels() const {
    std::vector<uint8_t> out;
    if (!Surface()) return out;
    const size_t rowBytes = static_cast<size_t>(surface_->w) * 4;
    out.resize(rowBytes * static_cast<size_t>(surface_->h));
    for (int y = 0; y < surface_->h; ++y)
        std::memcpy(out.data() + rowBytes * static_cast<size_t>(y),
                    static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch, rowBytes);
    return out;
}

bool Texture::SavePng(const std::filesystem::path& file) const {
    EnsureImageInit();
    if (!Surface() || IMG_SavePNG(surface_, file.string().c_str()) != 0) {
        Log::Error("Texture: cannot write " + file.string() + ": " + IMG_GetError());
        return false;
    }
    return true;
}

SDL_Texture* Texture::NativeFor(const RenderDevice& device, int level) const {
    if (!Surface()) return nullptr;
    if (level > 0) {
        if (!NativeFor(device, 0)) return nullptr;  // binds the copies to this device
        if (static_cast<int>(levelNatives_.size()) < level)
            levelNatives_.resize(static_cast<size_t>(level));
        SDL_Texture*& t = levelNatives_[static_cast<size_t>(level - 1)];
        if (!t) {
            SDL_Surface* s = LevelSurface(level);
            t = s ? Upload(device.Native(), s) : nullptr;
            if (!t) return native_;  // the full picture is better than nothing
        }
        return t;
    }
    if (native_ && nativeDevice_ == device.Id()) {
        if (stale_) {
            if (SDL_Surface* copy = UploadCopy(surface_)) {
                SDL_UpdateTexture(native_, nullptr, copy->pixels, copy->pitch);
                SDL_FreeSurface(copy);
            }
            stale_ = false;
        }
        return native_;
    }
    DropNative();
    native_ = Upload(device.Native(), surface_);
    if (!native_) {
        Log::Error(std::string("Texture: upload failed: ") + SDL_GetError());
        return nullptr;
    }
    nativeDevice_ = device.Id();
    stale_ = false;
    return native_;
}

}  // namespace engine
