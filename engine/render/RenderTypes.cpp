#include "engine/render/RenderTypes.h"

#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace engine {

void RegisterRenderTypes() {
    Resources::RegisterLoader<Texture>(".png", [](const std::filesystem::path& file) {
        return std::unique_ptr<Asset>(Texture::LoadFile(file));
    });
    Resources::RegisterLoader<Sprite>(".png", [](const std::filesystem::path& file) {
        return std::unique_ptr<Asset>(Sprite::LoadFile(file));
    });
    for (const char* ext : {".ttf", ".otf", ".json"})
        Resources::RegisterLoader<Font>(ext, [](const std::filesystem::path& file) {
            return std::unique_ptr<Asset>(Font::LoadFile(file));
        });
    TypeRegistry::RegisterComponent<SpriteRenderer>();
}

}  // namespace engine
