#include "src/rope/RopeBends.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ropemaze {

using engine::Vector3;

namespace {
// Pieces of a rounded bend: enough that each joint of the curve turns gently, so the
// line's mitred joints stay short.
constexpr int kBendPieces = 6;
constexpr float kMinSegment = 1e-5f;
}  // namespace

void RoundSharpBends(std::span<const Vector3> points, float tangentLength,
                     std::vector<Vector3>& out) {
    out.clear();
    const float sharpCos = std::cos(kSharpestDrawnBend * std::numbers::pi_v<float> / 180);
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector3 p = points[i];
        if (i == 0 || i + 1 == n || !(tangentLength > 0)) {
            out.push_back(p);
            continue;
        }
        const Vector3 in = p - points[i - 1];
        const Vector3 on = points[i + 1] - p;
        // Most of a rope runs straight on: a bend of 90 degrees or less is never sharp.
        if (Vector3::Dot(in, on) >= 0) {
            out.push_back(p);
            continue;
        }
        const float inLength = in.Magnitude(), onLength = on.Magnitude();
        if (inLength < kMinSegment || onLength < kMinSegment) {
            out.push_back(p);
            continue;
        }
        const Vector3 d0 = in / inLength, d1 = on / onLength;
        if (Vector3::Dot(d0, d1) > sharpCos) {
            out.push_back(p);
            continue;
        }
        // A quadratic curve from a point before the bend to one after it, pulled towards
        // the bend's point: it leaves and rejoins the rope along the rope's own direction.
        const float t = std::min({tangentLength, 0.5f * inLength, 0.5f * onLength});
        const Vector3 a = p - d0 * t, b = p + d1 * t;
        for (int k = 0; k <= kBendPieces; ++k) {
            const float s = static_cast<float>(k) / kBendPieces;
            out.push_back(a * ((1 - s) * (1 - s)) + p * (2 * s * (1 - s)) + b * (s * s));
        }
    }
}

}  // namespace ropemaze
