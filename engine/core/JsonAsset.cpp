#include "engine/core/JsonAsset.h"

#include "engine/core/Log.h"

// Placeholder until the content format lands.
namespace engine {

std::unique_ptr<Asset> LoadJsonAsset(const std::filesystem::path& file) {
    Log::Error("cannot read " + file.string() + ": configuration assets are not readable yet");
    return nullptr;
}

}  // namespace engine
