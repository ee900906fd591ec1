#pragma once
// An asset: data loaded from the resource catalogue by path and kept while something holds
// or asks for it (sprites, clips, fonts, templates, configuration assets). Configuration assets
// are JSON files `{ "type": "<TypeName>", "fields": { ... } }` whose fields the subclass
// declares with Fields(), like a component.

#include <cstdint>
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
    // Called on each asset the catalogue keeps when it frees the assets a scene change left
    // unused, with the number of the round of use that ends (Resources::UseRound): an asset
    // may let go of what it can make again and has not used in that round (a picture its
    // decoded pixels).
    virtual void Trim(uint32_t /*endingRound*/) {}

    // Catalogue path without extension, e.g. "Sprites/coin".
    const std::string& Path() const { return path_; }

private:
    friend class Resources;
    std::string path_;
};

}  // namespace engine
