/*
 * Turns a font file held in memory into cached textures, one per line of text. LoadFile reads the
 * bytes and proves them usable by opening a face; Face then opens further faces on demand and
 * keeps them until the font is destroyed. RenderLine looks in its texture cache first and only
 * rasterises on a miss, while the measuring methods ask the face directly and leave that cache
 * alone. The faces read from the font's byte buffer for as long as they are open.
 */
#include "engine/render/Font.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/BoundedFile.h"
#include "engine/core/ContentFile.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

bool EnsureTtf() {
    if (TTF_WasInit() > 0) return true;
    if (TTF_Init() != 0) {
        Log::Error(std::string("Font: cannot start the font library: ") + TTF_GetError());
        return false;
    }
    return true;
}

// 33,554,432 bytes, which also keeps the size within the int that OpenFace passes to SDL.
constexpr std::uintmax_t kMaxFontFileBytes = 32u << 20;

// Sizes are clamped: a zero or huge size from content must not reach the rasteriser.
int ClampSize(int pixelSize) {
    return std::clamp(pixelSize, 1, 1024);
}

}  // namespace

Font::Font() = default;

Font::~Font() {
    lru_.clear();
    // Faces may only be closed while the library is running. This body runs before the members are
    // destroyed, so bytes_ still exists while the faces reading it close.
    if (TTF_WasInit() > 0)
        for (auto& [key, face] : faces_) TTF_CloseFont(face);
}

std::unique_ptr<Font> Font::LoadFile(const fs::path& file) {
    fs::path fontFile = file;
    if (file.extension() == ".json") {
        Json j;
        std::string error;
        if (!ReadJsonFile(file, j, error)) {
            Log::Error("Font: " + error);
            return nullptr;
        }
        if (!j.is_object() || !j.contains("file") || !j["file"].is_string()) {
            Log::Error("Font: " + file.string() + ": \"file\" must name a font file");
            return nullptr;
        }
        fontFile = j["file"].get<std::string>();
        if (fontFile.is_relative()) fontFile = file.parent_path() / fontFile;
    }
    // The whole file is kept in memory, where every face reads its glyphs; a font is a few
    // megabytes at most.
    auto f = std::make_unique<Font>();
    f->file_ = fontFile;
    const BoundedFileRead read = ReadBoundedFile(fontFile, kMaxFontFileBytes, f->bytes_);
    if (!read.Ok() || f->bytes_.empty()) {
        const bool large = read.status == BoundedFileRead::Status::TooLarge ||
                           read.status == BoundedFileRead::Status::Grew;
        Log::Error("Font: cannot read " + fontFile.string() +
                   (large ? ": more than the " + std::to_string(kMaxFontFileBytes) +
                                " bytes a font file may have"
                          : std::string()));
        return nullptr;
    }
    if (!EnsureTtf()) return nullptr;
    // Opening one face checks that the file is a font we can read.
    TTF_Font* probe = f->OpenFace(16);
    if (!probe) {
        Log::Error("Font: cannot read " + fontFile.string() + ": " + TTF_GetError());
        return nullptr;
    }
    // Stored like any other face, so the destructor closes it and a later request for size 16
    // without outline reuses it.
    f->faces_[{16, 0}] = probe;
    return f;
}

TTF_Font* Font::OpenFace(int pixelSize) const {
    // SDL reads the buffer in place without copying, so bytes_ must not change while a face is
    // open. The 1 passed below hands the stream to SDL_ttf, which closes it with the face or when
    // opening fails.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    return rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
}

TTF_Font* Font::Face(int pixelSize, int outline) {
    // The outline is a setting of the face itself, so each size and outline pair has its own face
    // instead of switching a shared one. Clamping first lets out-of-range requests share an entry:
    // size 2000 finds the face for 1024.
    auto key = std::make_pair(ClampSize(pixelSize), std::clamp(outline, 0, 64));
    if (auto it = faces_.find(key); it != faces_.end()) return it->second;
    if (!EnsureTtf()) return nullptr;
    TTF_Font* face = OpenFace(key.first);
    if (!face) {
        Log::Error("Font: cannot open " + file_.string() + ": " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontOutline(face, key.second);
    TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
    faces_[key] = face;
    return face;
}

const Texture* Font::RenderLine(std::string_view text, int pixelSize, int outline) {
    if (text.empty()) return nullptr;
    // Size and outline come first, each ended by a colon, so digits or colons in the text can't
    // make two requests look alike: "Hi" at 48 with outline 2 is "48:2:Hi".
    std::string key = std::to_string(ClampSize(pixelSize)) + ":" + std::to_string(outline) + ":";
    key.append(text);
    if (auto it = index_.find(key); it != index_.end()) {
        // Splicing moves the list node without copying it, so the iterator held in index_ stays
        // valid.
        lru_.splice(lru_.begin(), lru_, it->second);
        return lru_.front().texture.get();
    }
    TTF_Font* face = Face(pixelSize, outline);
    if (!face) return nullptr;
    // A string_view need not end in a null, which the C call requires, hence the copy.
    std::string line(text);
    SDL_Surface* s = TTF_RenderUTF8_Blended(face, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) {
        Log::Warning(std::string("Font: cannot render text: ") + TTF_GetError());
        return nullptr;
    }
    auto texture = Texture::FromSurface(s);
    if (!texture) return nullptr;
    lru_.push_front({std::move(key), std::move(texture)});
    index_[lru_.front().key] = lru_.begin();
    while (lru_.size() > kCacheLimit) {
        // The index entry goes first, because its key is read from the list entry about to be
        // destroyed. The new line sits at the front, out of reach of this loop.
        index_.erase(lru_.back().key);
        lru_.pop_back();
    }
    return lru_.front().texture.get();
}

Vector2 Font::MeasureLine(std::string_view text, int pixelSize) {
    TTF_Font* face = Face(pixelSize, 0);
    // Empty text has no width but keeps the font's height, so a blank line still takes up room;
    // without a face both are 0.
    if (!face || text.empty()) return {0, face ? static_cast<float>(TTF_FontHeight(face)) : 0};
    int w = 0, h = 0;
    std::string line(text);
    TTF_SizeUTF8(face, line.c_str(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

int Font::LineHeight(int pixelSize) {
    TTF_Font* face = Face(pixelSize, 0);
    return face ? TTF_FontLineSkip(face) : 0;
}

int Font::Ascent(int pixelSize) {
    TTF_Font* face = Face(pixelSize, 0);
    return face ? TTF_FontAscent(face) : 0;
}

}  // namespace engine
