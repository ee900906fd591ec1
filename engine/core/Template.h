#pragma once
// A template: an object tree stored in the resource catalogue ("CoinPrefab" is
// resources/CoinPrefab.json) from which copies are made with Instantiate. Loading reads the
// file once into a prototype tree that lives outside every scene and never runs lifecycle
// hooks; copies are made from the prototype.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/ContentFile.h"

namespace engine {

class SceneObject;

class Template final : public Asset {
    ENGINE_ASSET(Template)
public:
    Template();
    ~Template() override;

    // The prototype: read its names, components and fields, but do not change it.
    SceneObject& Root() const { return *root_; }

    // Reads a template document; null with `error` naming `file` and the field on bad content.
    static std::unique_ptr<Template> FromJson(const Json& document, const std::string& file,
                                              std::string& error);
    // The catalogue's loader for ".json" templates (logs errors).
    static std::unique_ptr<Asset> LoadFile(const std::filesystem::path& file);

private:
    std::unique_ptr<SceneObject> root_;
};

}  // namespace engine
