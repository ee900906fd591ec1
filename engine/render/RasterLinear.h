#pragma once
// Render-internal: a picture read between its texels, as a GPU's linear filter reads it: the
// four texels round the sample point mixed by how near each one's centre is. Weights are in
// 128ths (0 to 128), fine enough for an edge fading over a pixel and small enough that a
// difference of two texels times a weight fits a signed 16-bit lane; a sample inside a run of
// one colour, or on a texel's centre, gives that colour exactly. Positions step in fixed point
// along a row, so a pixel costs integer adds and shifts only.

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/RasterImage.h"

namespace engine::raster {

class LinearSampler {
public:
    // Pictures narrower or shorter than two texels, or too large for the fixed point, are
    // read from the nearest texel instead.
    static bool CanSample(const RasterImage& image) {
        return image.texels && image.width >= 2 && image.height >= 2 && image.width < kMaxSide &&
               image.height < kMaxSide;
    }

    explicit LinearSampler(const RasterImage& image)
        : texels_(image.texels),
          pitch_(image.pitch),
          maxX_((static_cast<int64_t>(image.width) - 1) * kOne),
          maxY_((static_cast<int64_t>(image.height) - 1) * kOne),
          lastPairX_(image.width - 2),
          lastPairY_(image.height - 2) {}

    // `n` samples into `out`, the first at (u, v) in texels (0 at the picture's left or top
    // edge, a texel's centre half a texel in), each next one (du, dv) further, after
    // skipping `skip` such steps. Past the outer texel centres the outer texels' colour
    // holds: the edge is clamped, never wrapped.
    void Row(float u, float v, float du, float dv, int n, uint32_t* out) const {
        Row(u, v, du, dv, 0, n, out);
    }
    void Row(float u, float v, float du, float dv, int skip, int n, uint32_t* out) const {
        if (n <= 0) return;
        const int64_t dx = Fixed(du), dy = Fixed(dv);
        int64_t x = Fixed(u - 0.5f) + dx * skip, y = Fixed(v - 0.5f) + dy * skip;
        // The row is straight in the picture: when both its ends lie inside, so does all of it.
        const int64_t lastX = x + dx * (n - 1), lastY = y + dy * (n - 1);
        const bool inside = std::min(x, lastX) >= 0 && std::max(x, lastX) <= maxX_ &&
                            std::min(y, lastY) >= 0 && std::max(y, lastY) <= maxY_;
        if (inside)
            for (int i = 0; i < n; ++i, x += dx, y += dy) out[i] = At(x, y);
        else
            for (int i = 0; i < n; ++i, x += dx, y += dy)
                out[i] = At(std::clamp<int64_t>(x, 0, maxX_), std::clamp<int64_t>(y, 0, maxY_));
    }

private:
    static constexpr int kFraction = 16;
    static constexpr int64_t kOne = int64_t{1} << kFraction;
    static constexpr int kMaxSide = 1 << 20;

    // Positions far outside any picture are held well inside the fixed point's range.
    static int64_t Fixed(float t) {
        return static_cast<int64_t>(std::clamp(t, -1e9f, 1e9f) * static_cast<float>(kOne));
    }

    // The sample at fixed-point (x, y), both inside [0, max]. On the last texel centre it
    // reads the pair before it with all the weight on its second texel, so neither the row
    // nor the column read runs past the picture.
    uint32_t At(int64_t x, int64_t y) const {
        const int64_t tx = std::min(x >> kFraction, lastPairX_);
        const int64_t ty = std::min(y >> kFraction, lastPairY_);
        const auto wx = static_cast<int>((x - (tx << kFraction)) >> (kFraction - 7));
        const auto wy = static_cast<int>((y - (ty << kFraction)) >> (kFraction - 7));
        const uint32_t* top = texels_ + ty * pitch_ + tx;
        return Mix(top, top + pitch_, wx, wy);
    }

#if defined(__SSE2__)
    // Texels top[0], top[1], bottom[0], bottom[1] mixed: `wx` 128ths of the right column,
    // `wy` of the bottom row. Each step is a + (b − a) × w / 128 in signed 16-bit lanes.
    static uint32_t Mix(const uint32_t* top, const uint32_t* bottom, int wx, int wy) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i t =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top)), zero);
        const __m128i b =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom)), zero);
        const __m128i cols = _mm_add_epi16(
            t,
            _mm_srai_epi16(
                _mm_mullo_epi16(_mm_sub_epi16(b, t), _mm_set1_epi16(static_cast<short>(wy))), 7));
        const __m128i right = _mm_srli_si128(cols, 8);
        const __m128i px = _mm_add_epi16(
            cols, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(right, cols),
                                                 _mm_set1_epi16(static_cast<short>(wx))),
                                 7));
        return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(px, px)));
    }
#else
    static uint32_t Lerp(uint32_t a, uint32_t b, int w) {
        uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const int ca = static_cast<int>((a >> shift) & 0xFFu);
            const int cb = static_cast<int>((b >> shift) & 0xFFu);
            // An arithmetic shift, as the SSE2 lanes do: rounds towards minus infinity.
            const int d = (cb - ca) * w;
            const int c = ca + (d >= 0 ? d >> 7 : -((-d + 127) >> 7));
            out |= static_cast<uint32_t>(c) << shift;
        }
        return out;
    }
    static uint32_t Mix(const uint32_t* top, const uint32_t* bottom, int wx, int wy) {
        return Lerp(Lerp(top[0], bottom[0], wy), Lerp(top[1], bottom[1], wy), wx);
    }
#endif

    const uint32_t* texels_;
    int64_t pitch_;
    int64_t maxX_, maxY_;            // the last texel centres, fixed point
    int64_t lastPairX_, lastPairY_;  // the last texels that have a neighbour after them
};

}  // namespace engine::raster
