#pragma once
// Render-internal: the pixel arithmetic of the software raster. Pixels are 32-bit words
// holding R, G, B, A in memory order (R in the low byte on the little-endian machines the
// game runs on). With SSE2 (every x86-64) a pixel's four channels are worked as 16-bit
// lanes of one register; otherwise two channels at once, one in each half of a word. Both
// give the same results.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/Color32.h"

namespace engine::raster {

inline constexpr uint32_t kLowLanes = 0x00FF00FFu;  // R and B, or G and A shifted down

// How a column mixes its texel with the next, as the SSE2 path loads it: the first texel's
// weight in the four low lanes, the next one's in the four high lanes (256ths).
using ColumnWeight = std::array<uint16_t, 8>;
inline ColumnWeight MakeColumnWeight(uint32_t next) {
    const auto w = static_cast<uint16_t>(next), iw = static_cast<uint16_t>(256 - next);
    return {iw, iw, iw, iw, w, w, w, w};
}

inline uint32_t Pack(Color32 c) {
    return uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(c.a) << 24;
}

// x / 255, rounded, in both 16-bit lanes (each at most 255 × 255).
inline uint32_t Div255(uint32_t x) {
    x += 0x00800080u;
    return ((x + ((x >> 8) & kLowLanes)) >> 8) & kLowLanes;
}

// Each channel of `texel` times the same channel of `tint`, over 255.
inline uint32_t Modulate(uint32_t texel, Color32 tint) {
    const uint32_t rb = ((texel & 0xFFu) * tint.r) | (((texel >> 16) & 0xFFu) * tint.b) << 16;
    const uint32_t ga = (((texel >> 8) & 0xFFu) * tint.g) | ((texel >> 24) * tint.a) << 16;
    return Div255(rb) | Div255(ga) << 8;
}

#if defined(__SSE2__)

inline __m128i Lanes(uint32_t p) {
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(p)), _mm_setzero_si128());
}
inline uint32_t Word(__m128i lanes) {
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(lanes, lanes)));
}
// x / 255, rounded, in every 16-bit lane (each at most 255 × 255).
inline __m128i Div255(__m128i x) {
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// `src` drawn over `dst` with its own alpha: colour src × a + dst × (1 − a), alpha
// a + dst alpha × (1 − a), as SDL's blend mode "blend".
inline uint32_t Over(uint32_t dst, uint32_t src) {
    const __m128i s = Lanes(src), d = Lanes(dst);
    const __m128i a = _mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i na = _mm_sub_epi16(_mm_set1_epi16(255), a);
    const __m128i m = _mm_insert_epi16(a, 255, 3);  // the alpha lane keeps a × 255
    return Word(Div255(_mm_add_epi16(_mm_mullo_epi16(s, m), _mm_mullo_epi16(d, na))));
}

// Row `a` towards row `b` by w / 256, texel by texel, into `out` (n texels).
inline void LerpRows(const uint32_t* a, const uint32_t* b, uint32_t w, uint32_t* out, int n) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i wb = _mm_set1_epi16(static_cast<short>(w));
    const __m128i wa = _mm_set1_epi16(static_cast<short>(256 - w));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        const __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(pa, zero), wa),
                                         _mm_mullo_epi16(_mm_unpacklo_epi8(pb, zero), wb));
        const __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(pa, zero), wa),
                                         _mm_mullo_epi16(_mm_unpackhi_epi8(pb, zero), wb));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_packus_epi16(_mm_srli_epi16(lo, 8), _mm_srli_epi16(hi, 8)));
    }
    for (; i < n; ++i) {
        const __m128i l =
            _mm_add_epi16(_mm_mullo_epi16(Lanes(a[i]), wa), _mm_mullo_epi16(Lanes(b[i]), wb));
        out[i] = Word(_mm_srli_epi16(l, 8));
    }
}

// Texel p[0] towards its neighbour p[1] by w / 256.
inline uint32_t LerpPair(const uint32_t* p, uint32_t w) {
    const __m128i two = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)),
                                          _mm_setzero_si128());
    const auto w16 = static_cast<short>(w), iw16 = static_cast<short>(256 - w);
    const __m128i t =
        _mm_mullo_epi16(two, _mm_set_epi16(w16, w16, w16, w16, iw16, iw16, iw16, iw16));
    return Word(_mm_srli_epi16(_mm_add_epi16(t, _mm_srli_si128(t, 8)), 8));
}

// Pixel i of `out` is texel cols[i] of `row` mixed with texel cols[i] + 1 by weights[i]
// (n pixels); both texels must lie in the row.
inline void MixColumns(const uint32_t* row, const int32_t* cols, const ColumnWeight* weights, int n,
                       uint32_t* out) {
    const __m128i zero = _mm_setzero_si128();
    int i = 0;
    for (; i + 2 <= n; i += 2) {
        const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + cols[i]));
        const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + cols[i + 1]));
        __m128i lo =
            _mm_mullo_epi16(_mm_unpacklo_epi8(a, zero),
                            _mm_loadu_si128(reinterpret_cast<const __m128i*>(&weights[i])));
        __m128i hi =
            _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero),
                            _mm_loadu_si128(reinterpret_cast<const __m128i*>(&weights[i + 1])));
        lo = _mm_add_epi16(lo, _mm_srli_si128(lo, 8));
        hi = _mm_add_epi16(hi, _mm_srli_si128(hi, 8));
        const __m128i px = _mm_srli_epi16(_mm_unpacklo_epi64(lo, hi), 8);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(px, px));
    }
    for (; i < n; ++i) {
        const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + cols[i]));
        __m128i t = _mm_mullo_epi16(_mm_unpacklo_epi8(a, zero),
                                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(&weights[i])));
        t = _mm_add_epi16(t, _mm_srli_si128(t, 8));
        out[i] = Word(_mm_srli_epi16(t, 8));
    }
}

#else

inline uint32_t Over(uint32_t dst, uint32_t src) {
    const uint32_t a = src >> 24;
    const uint32_t na = 255 - a;
    const uint32_t rb = Div255((src & kLowLanes) * a + (dst & kLowLanes) * na);
    const uint32_t ga = Div255((((src >> 8) & 0xFFu) * a + ((dst >> 8) & 0xFFu) * na) |
                               ((a * 255 + (dst >> 24) * na) << 16));
    return rb | ga << 8;
}

// Between `a` and `b` by w / 256 (0 is a, 256 is b), every channel.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t w) {
    const uint32_t iw = 256 - w;
    const uint32_t rb = (((a & kLowLanes) * iw + (b & kLowLanes) * w) >> 8) & kLowLanes;
    const uint32_t ga = (((a >> 8) & kLowLanes) * iw + ((b >> 8) & kLowLanes) * w) & ~kLowLanes;
    return rb | ga;
}

// Row `a` towards row `b` by w / 256, texel by texel, into `out` (n texels).
inline void LerpRows(const uint32_t* a, const uint32_t* b, uint32_t w, uint32_t* out, int n) {
    for (int i = 0; i < n; ++i) out[i] = Lerp(a[i], b[i], w);
}

// Texel p[0] towards its neighbour p[1] by w / 256.
inline uint32_t LerpPair(const uint32_t* p, uint32_t w) {
    return Lerp(p[0], p[1], w);
}

inline void MixColumns(const uint32_t* row, const int32_t* cols, const ColumnWeight* weights, int n,
                       uint32_t* out) {
    for (int i = 0; i < n; ++i) out[i] = Lerp(row[cols[i]], row[cols[i] + 1], weights[i][4]);
}

#endif

// One colour drawn over `n` pixels.
inline void BlendRow(uint32_t* dst, int n, uint32_t src) {
    const uint32_t a = src >> 24;
    if (a == 255) {
        std::fill(dst, dst + n, src);
        return;
    }
    if (a == 0) return;
#if defined(__SSE2__)
    // The source's share is the same for every pixel: src × a (alpha lane a × 255).
    const __m128i zero = _mm_setzero_si128();
    const __m128i s = Lanes(src);
    const __m128i m = _mm_insert_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), 255, 3);
    const __m128i part = _mm_unpacklo_epi64(_mm_mullo_epi16(s, m), _mm_mullo_epi16(s, m));
    const __m128i na = _mm_set1_epi16(static_cast<short>(255 - a));
    int i = 0;
    for (; i + 2 <= n; i += 2) {
        const __m128i d =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(dst + i)), zero);
        const __m128i mixed = Div255(_mm_add_epi16(part, _mm_mullo_epi16(d, na)));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(mixed, mixed));
    }
    if (i < n) dst[i] = Over(dst[i], src);
#else
    for (int i = 0; i < n; ++i) dst[i] = Over(dst[i], src);
#endif
}

// `n` pixels of `src` onto `dst`: copied when opaque, else each drawn over what is there.
inline void PutRow(const uint32_t* src, uint32_t* dst, int n, bool opaque) {
    if (opaque) {
        std::memcpy(dst, src, static_cast<size_t>(n) * sizeof(uint32_t));
        return;
    }
    for (int i = 0; i < n; ++i) {
        const uint32_t a = src[i] >> 24;
        if (a == 255)
            dst[i] = src[i];
        else if (a)
            dst[i] = Over(dst[i], src[i]);
    }
}

}  // namespace engine::raster
