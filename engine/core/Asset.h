#pragma once
// An asset: data loaded from the resource catalogue by path and kept for the life of the
// process (sprites, clips, fonts, templates, configuration assets). Configuration assets
// are JSON files `{ "type": "<TypeName>", "fields": { ... } }` whose fields the subclass
// declares with Fields(), like a component.

#include <string>
#include <string_view>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeName.h"

namespace engine {

// Declares an asset's type name for content files, as ENGINE_TYPE does for a component.
#define ENGINE_ASSET(Name) ENGINE_TYPE(Name)

class Asset {
public:
    virtual ~Asset() = default;
    virtual std::string_view TypeName() const = 0;
    virtual void Fields(FieldVisitor& /*v*/) {}

    // Catalogue path without extension, e.g. "Sprites/coin".
    const std::string& Path() const { return path_; }

private:
    friend class Resources;
    std::string path_;
};

}  // namespace engine
