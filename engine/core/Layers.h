#pragma once
// Names of the 32 object layers. Layer 0 is "Default"; the project's layer settings name the
// others before content that uses those names is loaded. Content may give a layer by name or
// by number.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int kCount = 32;

    // The layer with this name, or -1.
    static int NameToLayer(std::string_view name);
    // The layer's name; empty when it has none.
    static const std::string& LayerToName(int layer);
    // Names a layer (an empty name clears it); out-of-range layers are ignored.
    static void SetName(int layer, std::string name);
    // Bit mask of the named layers; unknown names add nothing.
    static int32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
