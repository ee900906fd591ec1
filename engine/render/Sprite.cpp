#include "engine/render/Sprite.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture.h"

namespace engine {

namespace fs = std::filesystem;

std::unique_ptr<Sprite> Sprite::Create(Texture* texture, Vector2 pivot, float pixelsPerUnit) {
    SpriteRect whole{0, 0, texture ? static_cast<float>(texture->Width()) : 0,
                     texture ? static_cast<float>(texture->Height()) : 0};
    return Create(texture, whole, pivot, pixelsPerUnit);
}

std::unique_ptr<Sprite> Sprite::Create(Texture* texture, SpriteRect rect, Vector2 pivot,
                                       float pixelsPerUnit, SpriteBorder border) {
    if (!texture) return nullptr;
    auto s = std::make_unique<Sprite>();
    s->texture_ = texture;
    s->rect_ = rect;
    s->pivot_ = pivot;
    s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    s->border_ = border;
    return s;
}

Vector2 Sprite::UvMin() const {
    float w = static_cast<float>(texture_->Width()), h = static_cast<float>(texture_->Height());
    return {rect_.x / w, rect_.y / h};
}

Vector2 Sprite::UvMax() const {
    float w = static_cast<float>(texture_->Width()), h = static_cast<float>(texture_->Height());
    return {(rect_.x + rect_.width) / w, (rect_.y + rect_.height) / h};
}

namespace {

// Reads the optional sidecar into the sprite's settings; false (with a log line naming the
// file and the key) on bad content.
bool ReadSidecar(const fs::path& file, SpriteRect& rect, Vector2& pivot, float& ppu,
                 SpriteBorder& border) {
    std::ifstream in(file);
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    std::string key;
    try {
        if (j.is_discarded() || !j.is_object()) throw std::runtime_error("not a JSON object");
        key = "pivot";
        if (j.contains(key)) pivot = {j[key].at(0).get<float>(), j[key].at(1).get<float>()};
        key = "pixelsPerUnit";
        if (j.contains(key)) {
            ppu = j[key].get<float>();
            if (!(ppu > 0)) throw std::runtime_error("must be positive");
        }
        key = "rect";
        if (j.contains(key))
            rect = {j[key].at(0).get<float>(), j[key].at(1).get<float>(), j[key].at(2).get<float>(),
                    j[key].at(3).get<float>()};
        key = "border";
        if (j.contains(key))
            border = {j[key].at(0).get<float>(), j[key].at(1).get<float>(),
                      j[key].at(2).get<float>(), j[key].at(3).get<float>()};
    } catch (const std::exception& e) {
        Log::Error("Sprite: " + file.string() + (key.empty() ? "" : ": \"" + key + "\"") + ": " +
                   e.what());
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<Sprite> Sprite::LoadFile(const fs::path& png) {
    // The catalogue path of the picture, when it lies under the resource root.
    std::error_code ec;
    fs::path rel = fs::relative(png, Resources::Root(), ec);
    Texture* texture = nullptr;
    std::unique_ptr<Texture> own;
    if (!ec && !rel.empty() && *rel.begin() != "..") {
        rel.replace_extension();
        texture = Resources::Load<Texture>(rel.generic_string());
    } else {
        own = Texture::LoadFile(png);
        texture = own.get();
    }
    if (!texture) return nullptr;

    SpriteRect rect{0, 0, static_cast<float>(texture->Width()),
                    static_cast<float>(texture->Height())};
    Vector2 pivot{0.5f, 0.5f};
    float ppu = 100;
    SpriteBorder border;
    fs::path sidecar = fs::path(png).replace_extension(".json");
    if (fs::is_regular_file(sidecar) && !ReadSidecar(sidecar, rect, pivot, ppu, border))
        return nullptr;
    auto s = Create(texture, rect, pivot, ppu, border);
    s->ownTexture_ = std::move(own);
    return s;
}

}  // namespace engine
