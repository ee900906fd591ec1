#pragma once
// A picture as the software raster draws from it: texels R, G, B, A in memory order (SDL's
// RGBA32), rows top first. It points into a Texture's pixels and lives as long as they do.

#include <cstdint>

namespace engine {

struct RasterImage {
    const uint32_t* texels = nullptr;
    int width = 0, height = 0;
    int pitch = 0;        // texels from one row to the next
    bool opaque = false;  // every texel's alpha is 255
    // Names these texels for as long as they stay the same (0: unnamed): a copy made from
    // them may be kept under this name.
    uint64_t id = 0;
};

}  // namespace engine
