#pragma once
// Asset-typed fields of components and assets: a path in content, the loaded asset in code.

#include <string>

#include "engine/core/Asset.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Resources.h"

namespace engine {

// A field that names an asset by path; resolved through the catalogue when read.
template <class T>
class AssetRef {
public:
    AssetRef() = default;
    AssetRef(T* asset) : asset_(asset), path_(asset ? asset->Path() : std::string{}) {}  // NOLINT

    T* Get() const { return static_cast<T*>(asset_); }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return asset_ != nullptr; }
    const std::string& Path() const { return path_; }

private:
    friend struct FieldTraits<AssetRef<T>>;
    void* asset_ = nullptr;
    std::string path_;
};

template <class T>
void FieldTraits<AssetRef<T>>::Visit(FieldVisitor& v, std::string_view name, AssetRef<T>& ref) {
    v.Visit(name, AssetField{ref.path_, ref.asset_, [](const std::string& path) -> void* {
                                 return Resources::Load<T>(path);
                             }});
}

}  // namespace engine
