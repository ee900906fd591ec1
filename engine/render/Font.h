#pragma once
// A TrueType font loaded from the catalogue ("Fonts/Main" reads "Fonts/Main.ttf" or ".otf";
// "Fonts/Main.json" = { "file": "/usr/share/fonts/.../X.ttf" } names a font file elsewhere,
// relative paths counting from the JSON file). Text is rasterised one line at a time into
// white textures whose alpha is the glyph coverage, so a vertex colour tints them; the
// textures are cached, least recently used ones dropped first.

#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Vector.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Texture;

class Font : public Asset {
    ENGINE_ASSET(Font)
public:
    Font();
    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Reads a .ttf/.otf file or a JSON descriptor naming one; null with a log line on failure.
    static std::unique_ptr<Font> LoadFile(const std::filesystem::path& file);

    // One line of UTF-8 text at `pixelSize` (the em height in pixels); with `outline` > 0 the
    // glyphs are grown by that many pixels all round (draw it behind the plain text, offset
    // by -outline). Null for empty text or on failure. The texture stays valid until the
    // cache drops it: use it for the frame it was asked for.
    const Texture* RenderLine(std::string_view text, int pixelSize, int outline = 0);
    // Size in pixels of RenderLine's texture for the same text (no outline).
    Vector2 MeasureLine(std::string_view text, int pixelSize);
    // Distance between baselines, and the height above the baseline, in pixels.
    int LineHeight(int pixelSize);
    int Ascent(int pixelSize);

    // Most cached line textures kept.
    static constexpr size_t kCacheLimit = 512;
    size_t CachedLines() const { return lru_.size(); }

private:
    TTF_Font* Face(int pixelSize, int outline);
    // A face read from the font's bytes in memory (null with the library's reason in
    // TTF_GetError).
    TTF_Font* OpenFace(int pixelSize) const;

    std::filesystem::path file_;
    // The whole font file, read once: every face (one per size and outline) reads its glyphs
    // from here instead of seeking through the file on disk at each table it looks up.
    std::vector<uint8_t> bytes_;
    std::map<std::pair<int, int>, TTF_Font*> faces_;  // (size, outline)
    struct Entry {
        std::string key;
        std::unique_ptr<Texture> texture;
    };
    std::list<Entry> lru_;  // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace engine
