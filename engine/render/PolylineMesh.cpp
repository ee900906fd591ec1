#include "engine/render/PolylineMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Vector2 Perp(Vector2 d) {
    return {-d.y, d.x};
}  // left of the direction of travel

// The smallest tile drawn; shorter tiles would cut a long line into millions of pieces.
constexpr float kMinTilePixels = 0.5f;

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

    // Joint vertices: the left and right edge of the strip at every point.
    left_.resize(n);
    right_.resize(n);
    distance_.resize(n);
    distance_[0] = 0;
    for (size_t i = 0; i < n; ++i) {
        Vector2 offset;
        if (i == 0 || i == n - 1) {
            Vector2 d = i == 0 ? points_[1] - points_[0] : points_[i] - points_[i - 1];
            offset = Perp(d.Normalized()) * hw;
        } else {
            Vector2 n0 = Perp((points_[i] - points_[i - 1]).Normalized());
            Vector2 n1 = Perp((points_[i + 1] - points_[i]).Normalized());
            Vector2 sum = n0 + n1;
            if (sum.SqrMagnitude() < 1e-6f) {
                offset = n0 * hw;  // the line doubles back: no miter exists
            } else {
                Vector2 miter = sum.Normalized();
                float len = hw / std::max(Vector2::Dot(miter, n0), 1e-3f);
                offset = miter * std::min(len, hw * style.miterLimit);
            }
        }
        left_[i] = points_[i] + offset;
        right_[i] = points_[i] - offset;
        if (i > 0) distance_[i] = distance_[i - 1] + Vector2::Distance(points_[i], points_[i - 1]);
    }
    length_ = distance_[n - 1];
    if (length_ <= 0) return;

    // u(s) = s × scale + offset, in repeats; only the offset's fraction matters, which keeps
    // a texture that has crawled for hours as precise as on the first frame.
    float scale =
        style.tileLength > 0 ? 1.0f / std::max(style.tileLength, kMinTilePixels) : 1.0f / length_;
    double offset = style.textureOffset - std::floor(static_cast<double>(style.textureOffset));
    const Color32 c = style.color;
    auto emit = [&](Vector2 l0, Vector2 r0, Vector2 l1, Vector2 r1, float u0, float u1) {
        auto base = static_cast<int32_t>(vertices_.size());
        vertices_.push_back({l0, c, {u0, 0}});
        vertices_.push_back({r0, c, {u0, 1}});
        vertices_.push_back({r1, c, {u1, 1}});
        vertices_.push_back({l1, c, {u1, 0}});
        for (int32_t k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
    };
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
            Vector2 l1 = left_[i + 1], r1 = right_[i + 1];
            if (to < ub) {
                float s = static_cast<float>((to - ua) / (ub - ua)) * segLen;
                l1 = edgeAt(left_[i], left_[i + 1], s);
                r1 = edgeAt(right_[i], right_[i + 1], s);
            }
            emit(l0, r0, l1, r1, static_cast<float>(from - tile), static_cast<float>(to - tile));
            l0 = l1;
            r0 = r1;
            from = to;
        }
    }
}

}  // namespace engine
