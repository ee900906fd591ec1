/*
 * Keeps the catalogue's holders in step with the handles: constructing or copying adds one,
 * destroying or reassigning drops one, and a move passes the hold on.
 */
#include "engine/core/AssetHandle.h"

#include <utility>

#include "engine/core/Resources.h"

namespace engine {

AssetHandle::AssetHandle(void* asset, std::string path) : asset_(asset), path_(std::move(path)) {
    Resources::AddHolder(asset_);
}

AssetHandle::AssetHandle(const AssetHandle& other) : asset_(other.asset_), path_(other.path_) {
    Resources::AddHolder(asset_);
}

// Leaves the other handle null, so its destructor cannot drop the hold taken over here.
AssetHandle::AssetHandle(AssetHandle&& other) noexcept
    : asset_(std::exchange(other.asset_, nullptr)), path_(std::move(other.path_)) {}

AssetHandle& AssetHandle::operator=(const AssetHandle& other) {
    if (this != &other) {
        Hold(other.asset_);
        path_ = other.path_;
    }
    return *this;
}

AssetHandle& AssetHandle::operator=(AssetHandle&& other) noexcept {
    if (this != &other) {
        Resources::DropHolder(asset_);
        asset_ = std::exchange(other.asset_, nullptr);
        path_ = std::move(other.path_);
    }
    return *this;
}

AssetHandle::~AssetHandle() {
    Resources::DropHolder(asset_);
}

void AssetHandle::Hold(void* asset) {
    // Holding the same asset again leaves its hold in place, with no drop and re-add.
    if (asset == asset_) return;
    Resources::AddHolder(asset);
    Resources::DropHolder(asset_);
    asset_ = asset;
}

}  // namespace engine
