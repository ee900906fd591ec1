#pragma once
// A picture to draw: a rectangle of a texture with a pivot and a scale in pixels per world
// unit. `Resources::Load<Sprite>("Sprites/coin")` reads "Sprites/coin.png" and, when it
// exists, the sidecar "Sprites/coin.json":
//
//   { "pivot": [0.5, 0.5], "pixelsPerUnit": 100, "rect": [0, 0, 64, 64], "border": [0, 0, 0, 0] }
//
// Every key is optional: the pivot defaults to the centre, pixels per unit to 100, the
// rectangle to the whole image, the border (left, bottom, right, top, in pixels; used by
// sliced UI images) to none. Rect x, y count from the image's top-left corner; the pivot is
// a fraction of the rectangle from its bottom-left corner.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/AssetRef.h"
#include "engine/core/ContentJson.h"
#include "engine/core/Vector.h"

namespace engine {

class Texture;

struct SpriteRect {
    float x = 0, y = 0, width = 0, height = 0;  // texture pixels, origin top-left
};

struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;  // texture pixels
};

// What a sprite's sidecar says, with the defaults of a picture that has none.
struct SpriteMetadata {
    SpriteRect rect;  // the whole picture unless given
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    SpriteBorder border;
};

class Sprite : public Asset {
    ENGINE_ASSET(Sprite)
public:
    // A sprite over the whole texture (not owned; it must outlive the sprite).
    static std::unique_ptr<Sprite> Create(Texture* texture, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100);
    static std::unique_ptr<Sprite> Create(Texture* texture, SpriteRect rect, Vector2 pivot,
                                          float pixelsPerUnit, SpriteBorder border = {});
    // The loader behind Resources: the PNG's texture comes from the catalogue too, so a
    // picture used as a sprite and as a texture is uploaded once.
    static std::unique_ptr<Sprite> LoadFile(const std::filesystem::path& png);
    // Reads a sidecar document for a picture of `width` × `height` pixels: every number must
    // be in range and the rectangle and border inside the picture. False with `error` naming
    // the key and the reason.
    static bool ReadMetadata(const Json& sidecar, int width, int height, SpriteMetadata& out,
                             std::string& error);
    // The sidecar beside `png`, when there is one, for a picture of `width` × `height`: the
    // defaults without one; false with `error` naming the file and the reason.
    static bool ReadSidecar(const std::filesystem::path& png, int width, int height,
                            SpriteMetadata& out, std::string& error);
    // Whether LoadFile would accept the picture: the same reads and checks of the picture and
    // its sidecar, without making anything, the catalogue or the log. Safe on any thread, for
    // checking many pictures at once; a refused one is loaded to hear why.
    static bool CheckFile(const std::filesystem::path& png);

    Texture* GetTexture() const { return texture_.Get(); }
    const SpriteRect& Rect() const { return rect_; }
    Vector2 Pivot() const { return pivot_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    const SpriteBorder& Border() const { return border_; }
    // Size in world units (rectangle size / pixels per unit).
    Vector2 Size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
    // Texture coordinates of the rectangle's corners (v runs down the image).
    Vector2 UvMin() const;  // top-left
    Vector2 UvMax() const;  // bottom-right

private:
    std::unique_ptr<Texture> ownTexture_;  // only when the texture is not from the catalogue
    AssetRef<Texture> texture_;            // holds a catalogue texture while the sprite lives
    SpriteRect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100;
    SpriteBorder border_;
};

}  // namespace engine
