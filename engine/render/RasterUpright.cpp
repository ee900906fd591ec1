// SoftwareRaster: upright pictures, filtered linearly, or copied straight at their size.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/RasterDamage.h"
#include "engine/render/RasterPixels.h"
#include "engine/render/SoftwareRaster.h"

namespace engine {

using raster::Modulate;
using raster::Over;

namespace {

// Where pixel centres fall in the source, along one axis: for each of `count` pixels from
// `first`, the texel at or before it (inside [0, size)) and the share of the next one, in
// 256ths. The rectangle starts at `origin` and is `length` pixels long over `size` texels;
// mirrored, it runs from the far end. Centres beyond the first or last texel's centre take
// that texel alone, as SDL clamps its filter to the source rectangle.
void Axis(int first, int count, float origin, float length, int size, bool mirrored, int32_t* texel,
          uint16_t* weight) {
    const float scale = static_cast<float>(size) / length;
    for (int i = 0; i < count; ++i) {
        float along = (static_cast<float>(first + i) + 0.5f - origin) * scale;
        if (mirrored) along = static_cast<float>(size) - along;
        const float centre = std::clamp(along - 0.5f, 0.0f, static_cast<float>(size - 1));
        const auto t = static_cast<int32_t>(centre);
        texel[i] = t;
        weight[i] =
            t + 1 < size ? static_cast<uint16_t>((centre - static_cast<float>(t)) * 256 + 0.5f) : 0;
    }
}

}  // namespace

void SoftwareRaster::DrawUpright(const RasterImage& image, const RasterRect& src,
                                 const RasterRect& dst, bool flipX, bool flipY, Color32 tint) {
    if (dst.Empty() || src.Empty() || !image.texels) return;
    const RasterRect a = Area();
    const RasterRect shown{std::max(a.x0, dst.x0), std::max(a.y0, dst.y0), std::min(a.x1, dst.x1),
                           std::min(a.y1, dst.y1)};
    if (shown.Empty()) return;
    // Every pixel of an upright picture is worked out from its own place in dst, so any part
    // of it is drawn as the whole would draw it.
    if (!damage_) {
        UprightPart(image, src, dst, shown, flipX, flipY, tint);
        return;
    }
    damage_->ForEachPiece(shown, [&](const RasterRect& piece) {
        UprightPart(image, src, dst, piece, flipX, flipY, tint);
    });
}

void SoftwareRaster::UprightPart(const RasterImage& image, const RasterRect& src,
                                 const RasterRect& dst, const RasterRect& shown, bool flipX,
                                 bool flipY, Color32 tint) {
    const int cols = shown.x1 - shown.x0;
    const bool plain = tint == Color32{255, 255, 255, 255};
    const bool opaque = image.opaque && tint.a == 255;
    const int sw = src.x1 - src.x0, sh = src.y1 - src.y0;

    // At its size: each pixel is one texel.
    if (dst.x1 - dst.x0 == sw && dst.y1 - dst.y0 == sh) {
        for (int py = shown.y0; py < shown.y1; ++py) {
            const int ty = flipY ? src.y1 - 1 - (py - dst.y0) : src.y0 + (py - dst.y0);
            const uint32_t* in = image.texels + static_cast<ptrdiff_t>(ty) * image.pitch;
            uint32_t* out = frame_ + static_cast<size_t>(py) * static_cast<size_t>(width_);
            if (!flipX && plain) {
                raster::PutRow(in + src.x0 + (shown.x0 - dst.x0), out + shown.x0, cols, opaque);
                continue;
            }
            rowOut_.resize(static_cast<size_t>(cols));
            for (int px = shown.x0; px < shown.x1; ++px) {
                const int tx = flipX ? src.x1 - 1 - (px - dst.x0) : src.x0 + (px - dst.x0);
                rowOut_[static_cast<size_t>(px - shown.x0)] =
                    plain ? in[tx] : Modulate(in[tx], tint);
            }
            raster::PutRow(rowOut_.data(), out + shown.x0, cols, opaque);
        }
        return;
    }
    Filtered(image, src, dst, shown, flipX, flipY, [&](int py, uint32_t* mixed) {
        if (!plain)
            for (int i = 0; i < cols; ++i) mixed[i] = Modulate(mixed[i], tint);
        raster::PutRow(mixed,
                       frame_ + static_cast<size_t>(py) * static_cast<size_t>(width_) + shown.x0,
                       cols, opaque);
    });
}

void SoftwareRaster::Resample(const RasterImage& image, const RasterRect& src, int width,
                              int height, bool flipX, bool flipY, uint32_t* out) {
    const RasterRect all{0, 0, width, height};
    Filtered(image, src, all, all, flipX, flipY, [&](int py, uint32_t* mixed) {
        std::memcpy(out + static_cast<size_t>(py) * static_cast<size_t>(width), mixed,
                    static_cast<size_t>(width) * sizeof(uint32_t));
    });
}

template <class PutRowF>
void SoftwareRaster::Filtered(const RasterImage& image, const RasterRect& src,
                              const RasterRect& dst, const RasterRect& shown, bool flipX,
                              bool flipY, PutRowF&& put) {
    // Each row mixes its two source rows once over the columns it reads, then each pixel
    // mixes two neighbours of that row. A column that takes one texel alone is read as the
    // texel before it mixed all the way to this one, so two neighbours always exist.
    const int sw = src.x1 - src.x0, sh = src.y1 - src.y0;
    const int cols = shown.x1 - shown.x0;
    const auto originX = static_cast<float>(dst.x0), originY = static_cast<float>(dst.y0);
    const auto lengthX = static_cast<float>(dst.x1 - dst.x0);
    const auto lengthY = static_cast<float>(dst.y1 - dst.y0);
    columns_.resize(static_cast<size_t>(cols));
    columnWeights_.resize(static_cast<size_t>(cols));
    Axis(shown.x0, cols, originX, lengthX, sw, flipX, columns_.data(), columnWeights_.data());
    int32_t first = sw, last = 0;
    for (int i = 0; i < cols; ++i) {
        first = std::min(first, columns_[static_cast<size_t>(i)]);
        last = std::max(last, columns_[static_cast<size_t>(i)] + 1);
    }
    if (last >= sw) {  // the last texel taken alone: read from the one before it
        if (first > 0) --first;
        last = sw - 1;
    }
    const int span = last - first + 1;
    mixes_.resize(static_cast<size_t>(cols));
    for (int i = 0; i < cols; ++i) {
        int32_t& c = columns_[static_cast<size_t>(i)];
        uint32_t wx = columnWeights_[static_cast<size_t>(i)];
        c -= first;
        if (c + 1 >= span && span >= 2) {
            --c;
            wx = 256;
        }
        mixes_[static_cast<size_t>(i)] = raster::MakeColumnWeight(wx);
    }
    mixedRow_.resize(static_cast<size_t>(span));
    rowOut_.resize(static_cast<size_t>(cols));
    for (int py = shown.y0; py < shown.y1; ++py) {
        int32_t row;
        uint16_t wy;
        Axis(py, 1, originY, lengthY, sh, flipY, &row, &wy);
        const uint32_t* r0 =
            image.texels + static_cast<ptrdiff_t>(src.y0 + row) * image.pitch + src.x0 + first;
        const uint32_t* texels = r0;
        if (wy) {
            raster::LerpRows(r0, r0 + image.pitch, wy, mixedRow_.data(), span);
            texels = mixedRow_.data();
        }
        uint32_t* mixed = rowOut_.data();
        if (span >= 2)
            raster::MixColumns(texels, columns_.data(), mixes_.data(), cols, mixed);
        else
            std::fill(mixed, mixed + cols, texels[0]);  // a picture one texel wide
        put(py, mixed);
    }
}

}  // namespace engine
