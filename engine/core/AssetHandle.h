#pragma once
// What an asset field holds: the path the content names and the asset loaded from it. While
// a handle holds an asset of the resource catalogue, the catalogue keeps that asset; an asset
// nothing holds may be freed at the next scene change (Resources::ReleaseUnused). Code that
// keeps an asset beyond the frame it asked for it keeps it in an AssetRef, never as a bare
// pointer.

#include <string>

namespace engine {

class AssetHandle {
public:
    AssetHandle() = default;
    AssetHandle(void* asset, std::string path);
    AssetHandle(const AssetHandle& other);
    AssetHandle(AssetHandle&& other) noexcept;
    AssetHandle& operator=(const AssetHandle& other);
    AssetHandle& operator=(AssetHandle&& other) noexcept;
    ~AssetHandle();

    // The asset as the loader of the field's type returned it (a pointer to that type).
    void* Raw() const { return asset_; }
    const std::string& Path() const { return path_; }
    // Holds `asset` instead of what it held (null: nothing); the path stays as it is.
    void Hold(void* asset);

protected:
    void* asset_ = nullptr;
    std::string path_;
};

}  // namespace engine
