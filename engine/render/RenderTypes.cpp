/*
 * Connects file extensions to the asset loaders and makes the render components known to the type
 * registry. Loaders are registered per asset type as well as extension, which is how .png serves
 * both textures and sprites.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Font.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ScreenLine.h"
#include "engine/render/ScreenLineCanvas.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

void RegisterRenderTypes() {
    Resources::RegisterLoader<Texture>(".png", [](const std::filesystem::path& file) {
        return std::unique_ptr<Asset>(Texture::LoadFile(file));
    });
    Resources::RegisterLoader<Sprite>(".png", [](const std::filesystem::path& file) {
        return std::unique_ptr<Asset>(Sprite::LoadFile(file));
    });
    // One loader serves all three extensions, so telling the formats apart is left to
    // Font::LoadFile, which gets the whole path.
    for (const char* ext : {".ttf", ".otf", ".json"})
        Resources::RegisterLoader<Font>(ext, [](const std::filesystem::path& file) {
            return std::unique_ptr<Asset>(Font::LoadFile(file));
        });
    TypeRegistry::RegisterComponent<SpriteRenderer>();
    TypeRegistry::RegisterComponent<LineRenderer>();
    TypeRegistry::RegisterComponent<TrailRenderer>();
    TypeRegistry::RegisterComponent<ScreenLine>();
    TypeRegistry::RegisterComponent<ScreenLineCanvas>();
}

}  // namespace engine
