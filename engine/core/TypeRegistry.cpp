/*
 * Maps type names to factory functions, in one table for components and one for assets.
 * Registration fills the tables, and creation looks a name up and calls its factory.
 */
#include "engine/core/TypeRegistry.h"

namespace engine {

std::map<std::string, TypeRegistry::ComponentFactory, std::less<>>& TypeRegistry::Components() {
    // Built on first use, so registration works even during static initialisation.
    static std::map<std::string, ComponentFactory, std::less<>> m;
    return m;
}

std::map<std::string, TypeRegistry::AssetFactory, std::less<>>& TypeRegistry::Assets() {
    static std::map<std::string, AssetFactory, std::less<>> m;
    return m;
}

std::unique_ptr<Component> TypeRegistry::CreateComponent(std::string_view typeName) {
    // The std::less<> comparator lets a string_view be looked up without building a std::string.
    auto it = Components().find(typeName);
    return it == Components().end() ? nullptr : it->second();
}

std::unique_ptr<Asset> TypeRegistry::CreateAsset(std::string_view typeName) {
    auto it = Assets().find(typeName);
    return it == Assets().end() ? nullptr : it->second();
}

bool TypeRegistry::IsComponent(std::string_view typeName) {
    return Components().find(typeName) != Components().end();
}

}  // namespace engine
