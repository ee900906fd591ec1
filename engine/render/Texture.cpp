#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/core/Log.h"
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

Texture::Texture() = default;

Texture::~Texture() {
    DropNative();
    if (surface_) SDL_FreeSurface(surface_);
}

void Texture::DropNative() const {
    // A device destroys its textures with its SDL renderer; only a live device's copy is ours
    // to free.
    if (native_ && RenderDevice::IsAlive(nativeDevice_)) SDL_DestroyTexture(native_);
    native_ = nullptr;
    nativeDevice_ = 0;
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
    EnsureImageInit();
    SDL_Surface* s = IMG_Load(file.string().c_str());
    if (!s) {
        Log::Error("Texture: cannot read " + file.string() + ": " + IMG_GetError());
        return nullptr;
    }
    return FromSurface(s);
}

std::unique_ptr<Texture> Texture::LoadBytes(std::span<const uint8_t> bytes) {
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
    return surface_ ? surface_->w : 0;
}
int Texture::Height() const {
    return surface_ ? surface_->h : 0;
}

Color32 Texture::GetPixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    const uint8_t* p = row + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Texture::SetPixels(std::span<const uint8_t> rgba) {
    if (!surface_) return;
    const size_t rowBytes = static_cast<size_t>(surface_->w) * 4;
    if (rgba.size() < rowBytes * static_cast<size_t>(surface_->h)) return;
    for (int y = 0; y < surface_->h; ++y)
        std::memcpy(static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch,
                    rgba.data() + rowBytes * static_cast<size_t>(y), rowBytes);
    stale_ = true;
}

std::vector<uint8_t> Texture::Pixels() const {
    std::vector<uint8_t> out;
    if (!surface_) return out;
    const size_t rowBytes = static_cast<size_t>(surface_->w) * 4;
    out.resize(rowBytes * static_cast<size_t>(surface_->h));
    for (int y = 0; y < surface_->h; ++y)
        std::memcpy(out.data() + rowBytes * static_cast<size_t>(y),
                    static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch, rowBytes);
    return out;
}

bool Texture::SavePng(const std::filesystem::path& file) const {
    EnsureImageInit();
    if (!surface_ || IMG_SavePNG(surface_, file.string().c_str()) != 0) {
        Log::Error("Texture: cannot write " + file.string() + ": " + IMG_GetError());
        return false;
    }
    return true;
}

SDL_Texture* Texture::NativeFor(const RenderDevice& device) const {
    if (!surface_) return nullptr;
    if (native_ && nativeDevice_ == device.Id()) {
        if (stale_) {
            SDL_UpdateTexture(native_, nullptr, surface_->pixels, surface_->pitch);
            stale_ = false;
        }
        return native_;
    }
    DropNative();
    native_ = SDL_CreateTextureFromSurface(device.Native(), surface_);
    if (!native_) {
        Log::Error(std::string("Texture: upload failed: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(native_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(native_, SDL_ScaleModeLinear);
    nativeDevice_ = device.Id();
    stale_ = false;
    return native_;
}

}  // namespace engine
