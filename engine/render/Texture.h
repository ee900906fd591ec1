#pragma once
// A picture in memory (RGBA, 8 bits per channel) that the render device uploads on first use.
// Loaded from PNG through the resource catalogue (`Resources::Load<Texture>("Sprites/coin")`)
// or made from pixels in code (text, generated pictures, screenshots).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/render/Color32.h"
#include "engine/render/RasterImage.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

class RenderDevice;

class Texture : public Asset {
    ENGINE_ASSET(Texture)
public:
    Texture();
    ~Texture() override;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Reads a PNG file whose header keeps within ImageLimits; null with a log line when the
    // file is missing or its header is refused. The pixels are decoded when first asked for
    // (a picture whose data then proves broken logs a line and has no pixels, at its size),
    // and let go of again when a scene change finds them not drawn since (Trim): a backdrop
    // of a level played long ago does not keep its megabytes, and one drawn only shrunk keeps
    // only the shrunk copy. They are read again from the file when next asked for.
    static std::unique_ptr<Texture> LoadFile(const std::filesystem::path& file);
    // Decodes PNG bytes held in memory, within the same limits; null with a log line on failure.
    static std::unique_ptr<Texture> LoadBytes(std::span<const uint8_t> bytes);
    // `rgba` holds width × height pixels, rows top first, 4 bytes each (R, G, B, A).
    static std::unique_ptr<Texture> FromPixels(int width, int height,
                                               std::span<const uint8_t> rgba);
    // Takes ownership of a surface of any format (converted to RGBA); null for a null surface.
    static std::unique_ptr<Texture> FromSurface(SDL_Surface* surface);

    int Width() const;
    int Height() const;
    // Pixel at (x, y) from the image's top-left corner; transparent black outside.
    Color32 GetPixel(int x, int y) const;
    // Replaces every pixel (same layout as FromPixels); the device copy is refreshed.
    void SetPixels(std::span<const uint8_t> rgba);
    std::vector<uint8_t> Pixels() const;
    bool SavePng(const std::filesystem::path& file) const;

    // The picture twice side by side, made on first use and remade after SetPixels. A strip
    // that repeats the picture along its length draws from it, so a piece one picture long
    // can start anywhere in the first copy (see PolylineMesh).
    const Texture* TwoAcross() const;

    // The device-side copy for `device`, made on first use (null if the upload fails).
    // Level k is the picture shrunk k times to half its size (rounded down, at least one
    // pixel): the software renderer reads one texel per pixel, so a picture drawn much
    // smaller than it is would skip most of its texels and show jagged edges; drawing from
    // the copy nearest the drawn size keeps every texel counted. Copies are made on first use.
    SDL_Texture* NativeFor(const RenderDevice& device, int level = 0) const;
    // Level `level` (as for NativeFor) as the software raster draws it: transparent texels
    // coloured as for an upload, made on first use. Empty when there are no pixels.
    RasterImage RasterLevel(int level = 0) const;
    // The level to draw from where `texelsPerPixel` texels of the full picture fall on one
    // pixel: the smallest copy that still has at least one texel per pixel.
    int LevelFor(float texelsPerPixel) const;

    void Trim(uint32_t endingRound) override;
    // Whether the decoded pixels are in memory now.
    bool PixelsInMemory() const { return surface_ != nullptr; }

private:
    // The pixels, decoding them first if they are still only the file's bytes.
    SDL_Surface* Surface() const;
    void DropNative() const;
    void DropLevels() const;
    SDL_Surface* LevelSurface(int level) const;

    mutable SDL_Surface* surface_ = nullptr;  // owned, RGBA32
    // A loaded file not decoded yet: its bytes, the size its header gives, and its name.
    mutable std::vector<uint8_t> encoded_;
    int width_ = 0, height_ = 0;
    std::string source_;
    // The pixels were let go of and are read from source_ again when needed.
    mutable bool trimmed_ = false;
    bool edited_ = false;  // SetPixels changed them: they cannot be read again
    // The catalogue's rounds of use the pixels were last used in, at any size and at full size.
    mutable uint32_t usedRound_ = 0, fullUsedRound_ = 0;
    mutable SDL_Texture* native_ = nullptr;
    mutable uint64_t nativeDevice_ = 0;  // id of the device that owns native_
    mutable bool stale_ = false;         // pixels changed since the upload
    // Shrunk copies, level 1 first, and their uploads to the device of native_.
    mutable std::vector<SDL_Surface*> levels_;
    mutable std::vector<SDL_Texture*> levelNatives_;
    mutable std::unique_ptr<Texture> twoAcross_;
    // What RasterLevel draws from, per level: the upload copy, or the level itself when it
    // has no transparent texel to colour (then not owned here).
    struct RasterCopy {
        SDL_Surface* surface = nullptr;
        bool owned = false;
        bool opaque = false;
    };
    mutable std::vector<RasterCopy> rasterCopies_;
    // Names the pixels as they are now (a new name after SetPixels), for RasterImage::id.
    uint64_t serial_;
    // The file's bytes again after a trim; false (logged) when they are gone or changed size.
    bool ReadAgain() const;
};

}  // namespace engine
