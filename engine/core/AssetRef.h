#pragma once
// Asset-typed fields of components and assets: a path in content, the loaded asset in code.

#include <string>

#include "engine/core/Asset.h"
#include "engine/core/AssetHandle.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Resources.h"

namespace engine {

// A field that names an asset by path; resolved through the catalogue when read. It holds
// the asset: the catalogue keeps an asset while some AssetRef refers to it.
template <class T>
class AssetRef : public AssetHandle {
public:
    AssetRef() = default;
    AssetRef(T* asset)  // NOLINT
        : AssetHandle(asset, asset ? asset->Path() : std::string{}) {}

    T* Get() const { return static_cast<T*>(asset_); }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return asset_ != nullptr; }

private:
    friend struct FieldTraits<AssetRef<T>>;
};

template <class T>
void FieldTraits<AssetRef<T>>::Visit(FieldVisitor& v, std::string_view name, AssetRef<T>& ref) {
    v.Visit(name, AssetField{ref.path_, ref, [](const std::string& path) -> void* {
                                 return Resources::Load<T>(path);
                             }});
}

}  // namespace engine
