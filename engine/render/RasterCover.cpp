#include "engine/render/RasterCover.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine::raster {

namespace {

// Beyond this the raster clamps or drops a corner, so a cover must keep within it.
constexpr float kNear = 1e7f;

}  // namespace

bool CoversFrame(const RasterRect& r, int width, int height) {
    return r.x0 <= 0 && r.y0 <= 0 && r.x1 >= width && r.y1 >= height;
}

bool OpaqueQuadCoversFrame(const DrawVertex* vertices, uint32_t vertexCount, const int32_t* indices,
                           uint32_t indexCount, int width, int height) {
    if (vertexCount != 4 || indexCount != 6) return false;
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (uint32_t i = 0; i < 4; ++i) {
        const DrawVertex& v = vertices[i];
        if (v.color.a != 255) return false;
        if (!(std::abs(v.position.x) < kNear && std::abs(v.position.y) < kNear)) return false;
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    // Corners on whole pixels (rounded down, y turned over the frame's height), and a pixel
    // drawn when its centre is inside: the rectangle must reach from 0 to the frame's size.
    const auto h = static_cast<float>(height);
    const RasterRect drawn{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(h - y1)),
                           static_cast<int>(std::floor(x1)), static_cast<int>(std::floor(h - y0))};
    if (!CoversFrame(drawn, width, height)) return false;
    // Each triangle has three of the rectangle's corners; the two leave out opposite ones,
    // so they meet along a diagonal and fill the rectangle between them.
    int leftOut[2];
    for (int t = 0; t < 2; ++t) {
        unsigned corners = 0;
        for (int k = 0; k < 3; ++k) {
            const Vector2 p = vertices[indices[3 * t + k]].position;
            const bool right = p.x == x1, top = p.y == y1;
            if ((!right && p.x != x0) || (!top && p.y != y0)) return false;
            corners |= 1u << ((right ? 1 : 0) | (top ? 2 : 0));
        }
        if (std::popcount(corners) != 3) return false;
        leftOut[t] = std::countr_zero(~corners & 0xFu);
    }
    return (leftOut[0] ^ leftOut[1]) == 3;
}

}  // namespace engine::raster
