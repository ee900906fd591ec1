#pragma once
// Creates components and assets by their type names, as content files name them. Each
// module registers its types once (a RegisterXxxTypes() function per module); registering
// twice is harmless.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"

namespace engine {

class TypeRegistry {
public:
    template <class T>
    static void RegisterComponent() {
        Components()[std::string(T::kTypeName)] = [] {
            auto c = std::make_unique<T>();
            static_cast<Component&>(*c).hooks_ = HooksOf<T>();
            return std::unique_ptr<Component>(std::move(c));
        };
    }
    template <class T>
    static void RegisterAsset() {
        Assets()[std::string(T::kTypeName)] = [] { return std::unique_ptr<Asset>(new T()); };
    }

    // Null when the name is not registered.
    static std::unique_ptr<Component> CreateComponent(std::string_view typeName);
    static std::unique_ptr<Asset> CreateAsset(std::string_view typeName);
    static bool IsComponent(std::string_view typeName);

private:
    using ComponentFactory = std::unique_ptr<Component> (*)();
    using AssetFactory = std::unique_ptr<Asset> (*)();
    static std::map<std::string, ComponentFactory, std::less<>>& Components();
    static std::map<std::string, AssetFactory, std::less<>>& Assets();
};

}  // namespace engine
