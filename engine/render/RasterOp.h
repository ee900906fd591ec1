#pragma once
// Render-internal: one command of a sorted DrawList as the software raster draws it (see
// RasterPass): the background fill, triangles, or an upright picture, with its clip and the
// pixels it can touch.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/Color32.h"
#include "engine/render/DrawList.h"
#include "engine/render/RasterImage.h"
#include "engine/render/SoftwareRaster.h"

namespace engine {

struct RasterOp {
    enum class Kind : uint8_t { Fill, Triangles, Upright };
    Kind kind = Kind::Triangles;
    bool clipped = false;
    RasterRect clip;
    bool textured = false;
    RasterImage image;
    // Triangles: the command's vertices and indices.
    const DrawVertex* vertices = nullptr;
    const int32_t* indices = nullptr;
    uint32_t indexCount = 0, vertexCount = 0;
    TextureFilter filter = TextureFilter::Nearest;
    // Upright: texels, the pixels they cover (y down), mirroring and tint.
    RasterRect src, dst;
    bool flipX = false, flipY = false;
    Color32 color;  // the tint, or the fill
    // Frame pixels the operation may change (within its clip and the frame).
    RasterRect bounds;
};

// The frame pixels (y down) that triangles over the vertices added may draw: corners go on
// whole pixels and a pixel is drawn when its centre is inside, so the corners' box holds
// every pixel drawn; one more pixel round it for safety. Positions too far out (or not
// numbers) give a box holding everything.
class VertexBox {
public:
    void Add(Vector2 p) {
        x0_ = std::min(x0_, p.x);
        x1_ = std::max(x1_, p.x);
        y0_ = std::min(y0_, p.y);
        y1_ = std::max(y1_, p.y);
        far_ = far_ || !(std::abs(p.x) < kFar && std::abs(p.y) < kFar);
    }
    // In a frame `height` pixels high; empty when nothing was added.
    RasterRect Pixels(int height) const {
        if (far_) return {-kEverywhere, -kEverywhere, kEverywhere, kEverywhere};
        if (x0_ > x1_) return {};
        const auto h = static_cast<float>(height);
        return {Floor(x0_) - 1, Floor(h - y1_) - 1, Floor(x1_) + 2, Floor(h - y0_) + 2};
    }

private:
    static constexpr float kFar = 1e7f;
    static constexpr int kEverywhere = 1 << 30;
    // Rounded down; for values within kFar.
    static int Floor(float v) {
        const int i = static_cast<int>(v);
        return static_cast<float>(i) > v ? i - 1 : i;
    }
    float x0_ = kFar, x1_ = -kFar, y0_ = kFar, y1_ = -kFar;
    bool far_ = false;
};

}  // namespace engine
