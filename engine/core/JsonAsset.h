#pragma once
// Configuration assets stored as JSON: `{ "type": "<TypeName>", "fields": { ... } }`, for any
// type registered with TypeRegistry::RegisterAsset<T>(). Fields take the value forms of
// JsonFieldReader (records and lists of records included); references to scene objects have
// no meaning in an asset and are rejected.

#include <filesystem>
#include <memory>

#include "engine/core/Asset.h"
#include "engine/core/ContentJson.h"

namespace engine {

// Reads a configuration asset; null with a log line naming the file and the field on error.
std::unique_ptr<Asset> LoadJsonAsset(const std::filesystem::path& file);
// The same from a parsed document; null with `error` set on bad content.
std::unique_ptr<Asset> ReadJsonAsset(const Json& document, const std::string& file,
                                     std::string& error);

}  // namespace engine
