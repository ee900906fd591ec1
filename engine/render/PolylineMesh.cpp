#include "engine/render/PolylineMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

Vector2 Perp(Vector2 d) {
    return {-d.y, d.x};
}  // left of the direction of travel

// The smallest tile drawn; shorter tiles would cut a long line into millions of pieces.
constexpr float kMinTilePixels = 0.5f;

// Which side of a joint is cut (0: the joint is welded).
constexpr uint8_t kRightOuter = 1, kLeftOuter = 2;

// Pieces of each quarter of a round cap: a body about 50 pixels wide stays round.
constexpr int kCapQuarterPieces = 4;

}  // namespace

void PolylineMesh::Clear() {
    vertices_.clear();
    indices_.clear();
    length_ = 0;
}

void PolylineMesh::Build(std::span<const Vector2> input, const PolylineStyle& style) {
    Clear();
    points_.clear();
    for (Vector2 p : input) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        if (!points_.empty() && (p - points_.back()).SqrMagnitude() < 1e-4f) continue;
        points_.push_back(p);
    }
    const size_t n = points_.size();
    if (n < 2 || !(style.width > 0)) return;
    const float hw = style.width * 0.5f;

    // Joint vertices: where the strip's left and right edges end the segment coming in
    // (leftIn_, rightIn_) and start the one going out (left_, right_). A welded miter uses
    // one pair for both; a turn too sharp for its miter is cut square (a bevel): the outer
    // side gets a vertex on each segment's edge and a triangle fills the wedge between them.
    left_.resize(n);
    right_.resize(n);
    leftIn_.resize(n);
    rightIn_.resize(n);
    bevel_.assign(n, 0);
    distance_.resize(n);
    distance_[0] = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) distance_[i] = distance_[i - 1] + Vector2::Distance(points_[i], points_[i - 1]);
        const Vector2 p = points_[i];
        if (i == 0 || i == n - 1) {
            Vector2 d = i == 0 ? points_[1] - points_[0] : points_[i] - points_[i - 1];
            Vector2 offset = Perp(d.Normalized()) * hw;
            left_[i] = leftIn_[i] = p + offset;
            right_[i] = rightIn_[i] = p - offset;
            continue;
        }
        const Vector2 d0 = (p - points_[i - 1]).Normalized();
        const Vector2 d1 = (points_[i + 1] - p).Normalized();
        const Vector2 n0 = Perp(d0), n1 = Perp(d1);
        const Vector2 sum = n0 + n1;
        if (sum.SqrMagnitude() < 1e-6f) {
            // The line doubles back: no miter exists; both segments end flat here.
            left_[i] = leftIn_[i] = p + n0 * hw;
            right_[i] = rightIn_[i] = p - n0 * hw;
            continue;
        }
        const Vector2 miter = sum.Normalized();
        const float len = hw / std::max(Vector2::Dot(miter, n0), 1e-3f);
        const float limit = hw * std::max(style.miterLimit, 1.0f);
        if (len <= limit) {
            left_[i] = leftIn_[i] = p + miter * len;
            right_[i] = rightIn_[i] = p - miter * len;
            continue;
        }
        // The inner side keeps one vertex on the miter line, pulled in to the limit (it lies
        // inside both segments' bodies there); the outer side is cut.
        const Vector2 inner = miter * limit;
        if (d0.x * d1.y - d0.y * d1.x >= 0) {  // a left turn: the outer side is the right
            bevel_[i] = kRightOuter;
            left_[i] = leftIn_[i] = p + inner;
            rightIn_[i] = p - n0 * hw;
            right_[i] = p - n1 * hw;
        } else {
            bevel_[i] = kLeftOuter;
            right_[i] = rightIn_[i] = p - inner;
            leftIn_[i] = p + n0 * hw;
            left_[i] = p + n1 * hw;
        }
    }
    length_ = distance_[n - 1];
    if (length_ <= 0) return;

    // u(s) = s × scale + offset, in repeats; only the offset's fraction matters, which keeps
    // a texture that has crawled for hours as precise as on the first frame.
    float scale =
        style.tileLength > 0 ? 1.0f / std::max(style.tileLength, kMinTilePixels) : 1.0f / length_;
    double offset = style.textureOffset - std::floor(static_cast<double>(style.textureOffset));
    const Color32 c = style.color;
    const float vl = style.vLeft, vr = style.vRight;
    auto emit = [&](Vector2 l0, Vector2 r0, Vector2 l1, Vector2 r1, float u0, float u1) {
        auto base = static_cast<int32_t>(vertices_.size());
        vertices_.push_back({l0, c, {u0, vl}});
        vertices_.push_back({r0, c, {u0, vr}});
        vertices_.push_back({r1, c, {u1, vr}});
        vertices_.push_back({l1, c, {u1, vl}});
        for (int32_t k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
    };
    float lastU = 0;
    for (size_t i = 0; i + 1 < n; ++i) {
        double ua = distance_[i] * scale + offset;
        double ub = distance_[i + 1] * scale + offset;
        if (ub <= ua) continue;
        const float segLen = distance_[i + 1] - distance_[i];
        const Vector2 dir = (points_[i + 1] - points_[i]) / segLen;
        // Each edge runs parallel to the segment between its joint vertices, which the miters
        // push forwards or back. Cutting both edges at the same distance along the segment
        // keeps tile boundaries square to the line; a cut past an edge's end clamps to the
        // joint vertex (the inside of a turn).
        auto edgeAt = [&](Vector2 from, Vector2 to, float s) {
            float pa = Vector2::Dot(from - points_[i], dir);
            float pb = segLen + Vector2::Dot(to - points_[i + 1], dir);
            float t = pb > pa ? std::clamp((s - pa) / (pb - pa), 0.0f, 1.0f) : 0.5f;
            return Vector2::Lerp(from, to, t);
        };
        Vector2 l0 = left_[i], r0 = right_[i];
        double from = ua;
        while (from < ub) {
            double tile = std::floor(from);
            double to = std::min(ub, tile + 1.0);
            Vector2 l1 = leftIn_[i + 1], r1 = rightIn_[i + 1];
            if (to < ub) {
                float s = static_cast<float>((to - ua) / (ub - ua)) * segLen;
                l1 = edgeAt(left_[i], leftIn_[i + 1], s);
                r1 = edgeAt(right_[i], rightIn_[i + 1], s);
            }
            emit(l0, r0, l1, r1, static_cast<float>(from - tile), static_cast<float>(to - tile));
            l0 = l1;
            r0 = r1;
            from = to;
            lastU = static_cast<float>(to - tile);
        }
        if (i + 1 < n - 1 && bevel_[i + 1]) {
            // The wedge of a cut joint: both outer vertices and the shared inner one, with
            // the texture where the piece before it ends.
            auto base = static_cast<int32_t>(vertices_.size());
            vertices_.push_back({leftIn_[i + 1], c, {lastU, vl}});
            vertices_.push_back({rightIn_[i + 1], c, {lastU, vr}});
            vertices_.push_back(bevel_[i + 1] == kRightOuter
                                    ? DrawVertex{right_[i + 1], c, {lastU, vr}}
                                    : DrawVertex{left_[i + 1], c, {lastU, vl}});
            for (int32_t k : {0, 1, 2}) indices_.push_back(base + k);
        }
    }
    if (style.roundCaps) {
        const float firstU = static_cast<float>(offset);
        const Vector2 back = (points_[0] - points_[1]).Normalized();
        AddCap(points_[0], back, left_[0] - points_[0], hw, firstU, style);
        const Vector2 on = (points_[n - 1] - points_[n - 2]).Normalized();
        // Seen from outside the end the strip's left edge is on the other side.
        AddCap(points_[n - 1], on, leftIn_[n - 1] - points_[n - 1], hw, lastU, style);
    }
}

void PolylineMesh::AddCap(Vector2 centre, Vector2 outward, Vector2 left, float hw, float u,
                          const PolylineStyle& style) {
    // Two quarter fans, from the left edge to the tip and from the tip to the right edge.
    // Their rims take the texture's edge rows and the centre its middle row, so the edge
    // of the texture (an ink outline) runs on round the end. The tip is a vertex of both
    // fans, each with its own side's row, so no triangle blends the two edges together.
    const Color32 c = style.color;
    const float vMid = 0.5f * (style.vLeft + style.vRight);
    const Vector2 side = left / hw;  // unit, towards the strip's left edge
    auto base = static_cast<int32_t>(vertices_.size());
    vertices_.push_back({centre, c, {u, vMid}});
    for (int half = 0; half < 2; ++half) {
        const float v = half == 0 ? style.vLeft : style.vRight;
        const auto first = static_cast<int32_t>(vertices_.size());
        for (int k = 0; k <= kCapQuarterPieces; ++k) {
            // Angle from the left edge round to the right edge, through the tip.
            const float a =
                (static_cast<float>(half * kCapQuarterPieces + k) / (2 * kCapQuarterPieces)) *
                std::numbers::pi_v<float>;
            const Vector2 rim = centre + (side * std::cos(a) + outward * std::sin(a)) * hw;
            vertices_.push_back({rim, c, {u, v}});
            if (k > 0) {
                for (int32_t idx : {base, first + k - 1, first + k}) indices_.push_back(idx);
            }
        }
    }
}

}  // namespace engine
