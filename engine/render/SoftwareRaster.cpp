#include "engine/render/SoftwareRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <span>

#include "engine/render/RasterDamage.h"
#include "engine/render/RasterLinear.h"
#include "engine/render/RasterPixels.h"

namespace engine {

using raster::Modulate;
using raster::Over;
using raster::Pack;

void SoftwareRaster::Target(uint32_t* frame, int width, int height) {
    frame_ = frame;
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    rowsFrom_ = 0;
    rowsTo_ = height_;
    clipped_ = false;
    sampled_.resize(static_cast<size_t>(width_));
}

void SoftwareRaster::SetRows(int y0, int y1) {
    rowsFrom_ = std::clamp(y0, 0, height_);
    rowsTo_ = std::clamp(y1, rowsFrom_, height_);
}

void SoftwareRaster::SetClip(const RasterRect& clip) {
    clip_ = clip;
    clipped_ = true;
}

void SoftwareRaster::ClearClip() {
    clipped_ = false;
}

RasterRect SoftwareRaster::Area() const {
    RasterRect a{0, rowsFrom_, width_, rowsTo_};
    if (clipped_) {
        a.x0 = std::max(a.x0, clip_.x0);
        a.y0 = std::max(a.y0, clip_.y0);
        a.x1 = std::min(a.x1, clip_.x1);
        a.y1 = std::min(a.y1, clip_.y1);
    }
    return a;
}

void SoftwareRaster::Fill(Color32 color) {
    const uint32_t c = Pack(color);
    auto fill = [&](const RasterRect& a) {
        for (int y = a.y0; y < a.y1; ++y) {
            uint32_t* row = frame_ + static_cast<size_t>(y) * static_cast<size_t>(width_);
            std::fill(row + a.x0, row + a.x1, c);
        }
    };
    const RasterRect a = Area();
    if (a.Empty()) return;
    if (damage_)
        damage_->ForEachPiece(a, fill);
    else
        fill(a);
}

// --- triangles ----------------------------------------------------------------------------

namespace {

// An edge from `a` to `b` (a above b), and where it crosses a row centre. Triangles that
// share the edge have the same two corners in the same order, so they work out the same x
// to the last bit and split the pixels on the edge between them without gaps or overlaps.
struct Edge {
    float x, y, slope;
    template <class C>
    Edge(const C& a, const C& b) : x(a.x), y(a.y), slope((b.x - a.x) / (b.y - a.y)) {}
    float At(float yc) const { return x + (yc - y) * slope; }
};

// Frame coordinates beyond this are clamped before they become integers.
constexpr float kFar = 1 << 24;

}  // namespace

void SoftwareRaster::DrawTriangles(const RasterImage* image, const DrawVertex* vertices,
                                   const int32_t* indices, uint32_t indexCount,
                                   TextureFilter filter) {
    const float h = static_cast<float>(height_);
    const float tw = image ? static_cast<float>(image->width) : 1;
    const float th = image ? static_cast<float>(image->height) : 1;
    const bool linear =
        image && filter == TextureFilter::Linear && raster::LinearSampler::CanSample(*image);
    for (uint32_t i = 0; i + 2 < indexCount; i += 3) {
        Corner c[3];
        bool oneColour = true;
        for (int k = 0; k < 3; ++k) {
            const DrawVertex& v = vertices[indices[i + static_cast<uint32_t>(k)]];
            // Corners on whole pixels, as SDL's own triangles have always put them: the
            // game's drawings were made to those edges (a line's end covers the
            // pixel it ends in).
            c[k] = {std::floor(v.position.x),
                    std::floor(h - v.position.y),
                    v.uv.x * tw,
                    v.uv.y * th,
                    static_cast<float>(v.color.r),
                    static_cast<float>(v.color.g),
                    static_cast<float>(v.color.b),
                    static_cast<float>(v.color.a)};
            if (k > 0 && v.color != vertices[indices[i]].color) oneColour = false;
        }
        Triangle(image, c[0], c[1], c[2], oneColour, linear);
    }
}

namespace {

// The texel a pixel centre falls in.
struct NearestSampler {
    const RasterImage& image;
    int lastU, lastV;
    explicit NearestSampler(const RasterImage& im)
        : image(im), lastU(im.width - 1), lastV(im.height - 1) {}
    uint32_t At(float u, float v) const {
        const int tx = std::clamp(static_cast<int>(u), 0, lastU);
        const int ty = std::clamp(static_cast<int>(v), 0, lastV);
        return image.texels[ty * image.pitch + tx];
    }
};

// `texel` onto `out`, multiplied by `tint` unless it is plain white.
inline void Put(uint32_t& out, uint32_t texel, Color32 tint, bool plain) {
    if (!plain)
        out = Over(out, Modulate(texel, tint));
    else if (texel >> 24 == 255)
        out = texel;
    else if (texel >> 24)
        out = Over(out, texel);
}

// The colour running across a row: col[k] at its first pixel, dcol[k] per pixel.
inline Color32 NextShade(float col[4], const float dcol[4]) {
    Color32 m;
    uint8_t* mc[4] = {&m.r, &m.g, &m.b, &m.a};
    for (int k = 0; k < 4; ++k) {
        *mc[k] = static_cast<uint8_t>(std::clamp(col[k] + 0.5f, 0.0f, 255.0f));
        col[k] += dcol[k];
    }
    return m;
}

}  // namespace

void SoftwareRaster::Triangle(const RasterImage* image, const Corner& c0, const Corner& c1,
                              const Corner& c2, bool oneColour, bool linear) {
    const float area2 = (c1.x - c0.x) * (c2.y - c0.y) - (c2.x - c0.x) * (c1.y - c0.y);
    if (!(std::abs(area2) > 1e-12f)) return;  // flat, or not a number
    const RasterRect a = Area();
    if (a.Empty()) return;
    // Corners from the top down.
    const Corner* top = &c0;
    const Corner* mid = &c1;
    const Corner* bot = &c2;
    if (mid->y < top->y) std::swap(top, mid);
    if (bot->y < mid->y) std::swap(mid, bot);
    if (mid->y < top->y) std::swap(top, mid);
    if (!(top->y > -kFar && bot->y < kFar)) return;
    const int y0 = std::max(a.y0, static_cast<int>(std::ceil(top->y - 0.5f)));
    const int y1 = std::min(a.y1, static_cast<int>(std::ceil(bot->y - 0.5f)));
    if (y0 >= y1) return;
    if (damage_) {
        const float left = std::clamp(std::min({c0.x, c1.x, c2.x}), -kFar, kFar);
        const float right = std::clamp(std::max({c0.x, c1.x, c2.x}), -kFar, kFar);
        if (!damage_->Touches({static_cast<int>(left) - 1, y0, static_cast<int>(right) + 2, y1}))
            return;
    }

    // Each attribute is a plane over the triangle: value = at c0 + ddx (x - x0) + ddy (y - y0).
    auto gradient = [&](float a0, float a1, float a2, float& ddx, float& ddy) {
        ddx = ((a1 - a0) * (c2.y - c0.y) - (a2 - a0) * (c1.y - c0.y)) / area2;
        ddy = ((a2 - a0) * (c1.x - c0.x) - (a1 - a0) * (c2.x - c0.x)) / area2;
    };
    float dudx = 0, dudy = 0, dvdx = 0, dvdy = 0;
    if (image) {
        gradient(c0.u, c1.u, c2.u, dudx, dudy);
        gradient(c0.v, c1.v, c2.v, dvdx, dvdy);
    }
    float dc[4][2] = {};
    if (!oneColour) {
        gradient(c0.r, c1.r, c2.r, dc[0][0], dc[0][1]);
        gradient(c0.g, c1.g, c2.g, dc[1][0], dc[1][1]);
        gradient(c0.b, c1.b, c2.b, dc[2][0], dc[2][1]);
        gradient(c0.a, c1.a, c2.a, dc[3][0], dc[3][1]);
    }
    const float dcol[4] = {dc[0][0], dc[1][0], dc[2][0], dc[3][0]};
    const Color32 tint{static_cast<uint8_t>(c0.r), static_cast<uint8_t>(c0.g),
                       static_cast<uint8_t>(c0.b), static_cast<uint8_t>(c0.a)};
    const uint32_t flat = Pack(tint);
    const bool plain = oneColour && tint == Color32{255, 255, 255, 255};

    // How a row's pixels are worked out, decided once for the whole triangle so each row's
    // loop is built for it alone: thin triangles (a rope's strip) have many rows of a pixel
    // or two, where deciding per row would cost more than the pixels.
    enum class Mode { Flat, Shaded, Nearest, NearestShaded, LinearCopy, Linear, LinearShaded };
    Mode mode;
    if (!image)
        mode = oneColour ? Mode::Flat : Mode::Shaded;
    else if (!linear)
        mode = oneColour ? Mode::Nearest : Mode::NearestShaded;
    else if (!oneColour)
        mode = Mode::LinearShaded;
    else
        mode = plain && image->opaque ? Mode::LinearCopy : Mode::Linear;
    const std::optional<raster::LinearSampler> sampler =
        linear ? std::optional<raster::LinearSampler>(*image) : std::nullopt;
    const std::optional<NearestSampler> nearest =
        image && !linear ? std::optional<NearestSampler>(*image) : std::nullopt;

    const Edge longEdge(*top, *bot), upper(*top, *mid), lower(*mid, *bot);
    auto rows = [&]<Mode M>() {
        constexpr bool textured = M != Mode::Flat && M != Mode::Shaded;
        constexpr bool shaded =
            M == Mode::Shaded || M == Mode::NearestShaded || M == Mode::LinearShaded;
        for (int y = y0; y < y1; ++y) {
            std::span<const RasterRect> runs;
            if (damage_) {
                runs = damage_->RowRuns(y);
                if (runs.empty()) {
                    y = std::min(y1, (y / RasterDamage::kTile + 1) * RasterDamage::kTile) - 1;
                    continue;  // nothing to draw until the next row of squares
                }
            }
            const float yc = static_cast<float>(y) + 0.5f;
            float xl = longEdge.At(yc);
            float xr = yc < mid->y ? upper.At(yc) : lower.At(yc);
            if (xl > xr) std::swap(xl, xr);
            xl = std::clamp(xl, -kFar, kFar);
            xr = std::clamp(xr, -kFar, kFar);
            const int x0 = std::max(a.x0, static_cast<int>(std::ceil(xl - 0.5f)));
            const int x1 = std::min(a.x1, static_cast<int>(std::ceil(xr - 0.5f)));
            if (x0 >= x1) continue;
            uint32_t* out = frame_ + static_cast<size_t>(y) * static_cast<size_t>(width_);
            const float dx = static_cast<float>(x0) + 0.5f - c0.x, dy = yc - c0.y;
            // Pixels [from, to) of the row [x0, x1): sampled and shaded as the whole row
            // would be, the row's steps taken from x0 up to `from`.
            auto span = [&](int from, int to) {
                const int n = to - from, skip = from - x0;
                if constexpr (M == Mode::Flat) {
                    raster::BlendRow(out + from, n, flat);
                    return;
                }
                float u = 0, v = 0;
                if constexpr (textured) {
                    u = c0.u + dudx * dx + dudy * dy;
                    v = c0.v + dvdx * dx + dvdy * dy;
                }
                float col[4] = {};
                if constexpr (shaded) {
                    const float* at[4] = {&c0.r, &c0.g, &c0.b, &c0.a};
                    for (int k = 0; k < 4; ++k) col[k] = *at[k] + dc[k][0] * dx + dc[k][1] * dy;
                    for (int i = 0; i < skip; ++i)
                        for (int k = 0; k < 4; ++k) col[k] += dcol[k];
                }
                if constexpr (M == Mode::LinearCopy) {
                    sampler->Row(u, v, dudx, dvdx, skip, n, out + from);
                } else if constexpr (M == Mode::Linear || M == Mode::LinearShaded) {
                    sampler->Row(u, v, dudx, dvdx, skip, n, sampled_.data());
                    if constexpr (M == Mode::LinearShaded)
                        for (int i = 0; i < n; ++i)
                            out[from + i] =
                                Over(out[from + i], Modulate(sampled_[i], NextShade(col, dcol)));
                    else if (plain)
                        raster::PutRow(sampled_.data(), out + from, n, image->opaque);
                    else
                        for (int i = 0; i < n; ++i) Put(out[from + i], sampled_[i], tint, false);
                } else if constexpr (M == Mode::Shaded) {
                    for (int x = from; x < to; ++x)
                        out[x] = Over(out[x], Pack(NextShade(col, dcol)));
                } else {
                    float su = u, sv = v;
                    for (int i = 0; i < skip; ++i) su += dudx, sv += dvdx;
                    if constexpr (M == Mode::Nearest)
                        for (int x = from; x < to; ++x, su += dudx, sv += dvdx)
                            Put(out[x], nearest->At(su, sv), tint, plain);
                    else
                        for (int x = from; x < to; ++x, su += dudx, sv += dvdx)
                            out[x] =
                                Over(out[x], Modulate(nearest->At(su, sv), NextShade(col, dcol)));
                }
            };
            if (!damage_) {
                span(x0, x1);
                continue;
            }
            for (const RasterRect& run : runs) {
                if (run.x0 >= x1) break;
                const int from = std::max(x0, run.x0), to = std::min(x1, run.x1);
                if (from < to) span(from, to);
            }
        }
    };
    switch (mode) {
        case Mode::Flat:
            rows.template operator()<Mode::Flat>();
            break;
        case Mode::Shaded:
            rows.template operator()<Mode::Shaded>();
            break;
        case Mode::Nearest:
            rows.template operator()<Mode::Nearest>();
            break;
        case Mode::NearestShaded:
            rows.template operator()<Mode::NearestShaded>();
            break;
        case Mode::LinearCopy:
            rows.template operator()<Mode::LinearCopy>();
            break;
        case Mode::Linear:
            rows.template operator()<Mode::Linear>();
            break;
        case Mode::LinearShaded:
            rows.template operator()<Mode::LinearShaded>();
            break;
    }
}

}  // namespace engine
