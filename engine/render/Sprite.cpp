/*
 * Builds sprites from a texture, or from a picture file and the optional JSON sidecar beside it.
 * LoadFile gets the texture first, because the sidecar's rectangle and border are checked against
 * its size, and then hands the metadata to Create. CheckFile goes through the same ReadSidecar
 * with the size from the image header, so both judge a sidecar by the same rules. Failures travel
 * up as false with a text, which LoadFile logs and CheckFile drops.
 */
#include "engine/render/Sprite.h"

#include <vector>

#include "engine/core/ContentFile.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/ImageHeader.h"
#include "engine/render/Texture.h"

namespace engine {

namespace fs = std::filesystem;

std::unique_ptr<Sprite> Sprite::Create(Texture* texture, Vector2 pivot, float pixelsPerUnit) {
    // A null texture gives an empty rectangle here, so its size is never asked for; the other
    // Create then turns the null away.
    SpriteRect whole{0, 0, texture ? static_cast<float>(texture->Width()) : 0,
                     texture ? static_cast<float>(texture->Height()) : 0};
    return Create(texture, whole, pivot, pixelsPerUnit);
}

std::unique_ptr<Sprite> Sprite::Create(Texture* texture, SpriteRect rect, Vector2 pivot,
                                       float pixelsPerUnit, SpriteBorder border) {
    if (!texture) return nullptr;
    auto s = std::make_unique<Sprite>();
    s->texture_ = AssetRef<Texture>(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    // Size() divides by this value, so zero, a negative or a NaN falls back to 100. The rectangle
    // and border are taken as given: only ReadMetadata checks them.
    s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    s->border_ = border;
    return s;
}

// Divides by the texture's size, not the rectangle's: a rectangle at x 32, 16 wide, in a texture
// 64 wide runs from 0.5 here to 0.75 in UvMax.
Vector2 Sprite::UvMin() const {
    float w = static_cast<float>(texture_->Width()), h = static_cast<float>(texture_->Height());
    return {rect_.x / w, rect_.y / h};
}

Vector2 Sprite::UvMax() const {
    float w = static_cast<float>(texture_->Width()), h = static_cast<float>(texture_->Height());
    return {(rect_.x + rect_.width) / w, (rect_.y + rect_.height) / h};
}

namespace {

// Reads `count` numbers of the member `key`, each within [lo, hi]; false with `error`.
bool Numbers(const Json& j, const char* key, size_t count, float lo, float hi, float* out,
             std::string& error) {
    const Json& v = j[key];
    if (!v.is_array() || v.size() != count) {
        error = "\"" + std::string(key) + "\": expected " + std::to_string(count) + " numbers";
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        // Anything but a number becomes lo - 1 (-101 for a pivot), so the one range test below
        // refuses wrong types too.
        const double d = v[i].is_number() ? v[i].get<double>() : lo - 1;
        if (!(d >= lo && d <= hi)) {
            error = "\"" + std::string(key) + "\"[" + std::to_string(i) + "]: " + v[i].dump() +
                    " is not a number from " + Json(lo).dump() + " to " + Json(hi).dump();
            return false;
        }
        // Numbers before a bad one are already written when the call fails, so callers use `out`
        // only after true.
        out[i] = static_cast<float>(d);
    }
    return true;
}

}  // namespace

bool Sprite::ReadMetadata(const Json& j, int w, int h, SpriteMetadata& m, std::string& error) {
    if (!j.is_object()) {
        error = "expected an object, got " + JsonKind(j);
        return false;
    }
    // Unknown keys are refused, so a misspelt one is reported instead of quietly leaving its
    // default in force.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k != "pivot" && k != "pixelsPerUnit" && k != "rect" && k != "border") {
            error = "unknown member \"" + k + "\" (expected pivot, pixelsPerUnit, rect, border)";
            return false;
        }
    }
    const auto fw = static_cast<float>(w), fh = static_cast<float>(h);
    // Only the rectangle is reset here; the other members keep what the caller put in `m` unless
    // the document names them.
    m.rect = {0, 0, fw, fh};
    float v[4];
    // A pivot may lie outside its rectangle (a figure hanging from a point above it).
    if (j.contains("pivot")) {
        if (!Numbers(j, "pivot", 2, -100, 100, v, error)) return false;
        m.pivot = {v[0], v[1]};
    }
    if (j.contains("pixelsPerUnit")) {
        const Json& p = j["pixelsPerUnit"];
        if (!p.is_number() || !(p.get<double>() > 0 && p.get<double>() <= 1e6)) {
            error = "\"pixelsPerUnit\": " + p.dump() + " is not a number above 0, up to 1e6";
            return false;
        }
        m.pixelsPerUnit = p.get<float>();
    }
    if (j.contains("rect")) {
        if (!Numbers(j, "rect", 4, 0, static_cast<float>(ImageLimits::kMaxSide), v, error))
            return false;
        // With a picture 64 wide, x 32 and width 40 reach 72 and are refused, while width 32 ends
        // exactly on the edge and passes.
        if (v[2] <= 0 || v[3] <= 0 || v[0] + v[2] > fw || v[1] + v[3] > fh) {
            error = "\"rect\": " + j["rect"].dump() + " is empty or leaves the " +
                    std::to_string(w) + " x " + std::to_string(h) + " picture";
            return false;
        }
        m.rect = {v[0], v[1], v[2], v[3]};
    }
    if (j.contains("border")) {
        if (!Numbers(j, "border", 4, 0, static_cast<float>(ImageLimits::kMaxSide), v, error))
            return false;
        // Must come after the rectangle is settled, as the border is measured against it. The
        // order is left, bottom, right, top, so 0 and 2 share the width: 20 + 50 does not fit in
        // 64.
        if (v[0] + v[2] > m.rect.width || v[1] + v[3] > m.rect.height) {
            error = "\"border\": " + j["border"].dump() + " is wider than the rectangle";
            return false;
        }
        m.border = {v[0], v[1], v[2], v[3]};
    }
    return true;
}

std::unique_ptr<Sprite> Sprite::LoadFile(const fs::path& png) {
    // The catalogue path of the picture, when it lies under the resource root. The catalogue
    // names its files from the root, so comparing the names is enough and saves resolving
    // every folder of both paths on disk; a path spelt another way is resolved.
    std::error_code ec;
    fs::path rel = png.lexically_normal().lexically_relative(Resources::Root().lexically_normal());
    // An empty result means the names alone give no relative path, for instance when one is
    // absolute and the other is not; a leading ".." means outside the root. If resolving fails,
    // `ec` sends the picture to the branch that loads its own texture.
    if (rel.empty() || *rel.begin() == "..") rel = fs::relative(png, Resources::Root(), ec);
    Texture* texture = nullptr;
    std::unique_ptr<Texture> own;
    if (!ec && !rel.empty() && *rel.begin() != "..") {
        // Catalogue names carry no extension and use forward slashes: Sprites/coin.png under the
        // root is asked for as "Sprites/coin".
        rel.replace_extension();
        texture = Resources::Load<Texture>(rel.generic_string());
    } else {
        own = Texture::LoadFile(png);
        texture = own.get();
    }
    if (!texture) return nullptr;

    SpriteMetadata m;
    std::string error;
    if (!ReadSidecar(png, texture->Width(), texture->Height(), m, error)) {
        Log::Error("Sprite: " + error);
        return nullptr;
    }
    auto s = Create(texture, m.rect, m.pivot, m.pixelsPerUnit, m.border);
    // Moving the pointer leaves the texture at its address, so the reference Create stored still
    // holds. `ownTexture_` is declared before `texture_` and so is destroyed after it.
    s->ownTexture_ = std::move(own);
    return s;
}

bool Sprite::ReadSidecar(const fs::path& png, int width, int height, SpriteMetadata& out,
                         std::string& error) {
    // Clears whatever the caller had in `out`, so a picture without a sidecar succeeds with pure
    // defaults.
    out = SpriteMetadata{};
    out.rect = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    const fs::path sidecar = fs::path(png).replace_extension(".json");
    if (!fs::is_regular_file(sidecar)) return true;
    Json j;
    if (!ReadJsonFile(sidecar, j, error)) return false;
    if (!ReadMetadata(j, width, height, out, error)) {
        // ReadMetadata sees only the document, so the file's name is put in front here.
        error = sidecar.string() + ": " + error;
        return false;
    }
    return true;
}

bool Sprite::CheckFile(const fs::path& png) {
    ImageHeader header;
    std::vector<uint8_t> bytes;
    std::string error;
    SpriteMetadata m;
    // The order matters: the header's width and height are used only once ReadFile has succeeded.
    return ImageHeader::ReadFile(png, header, bytes, error) &&
           ReadSidecar(png, header.width, header.height, m, error);
}

}  // namespace engine
