#pragma once
// Configuration assets stored as JSON: `{ "type": "<TypeName>", "fields": { ... } }`.

#include <filesystem>
#include <memory>

#include "engine/core/Asset.h"

namespace engine {

// Reads a configuration asset; null with a log line naming the file and the field on error.
std::unique_ptr<Asset> LoadJsonAsset(const std::filesystem::path& file);

}  // namespace engine
