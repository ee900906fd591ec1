#include "src/rope/RopeBends.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ropemaze {

using engine::Vector3;

namespace {
// A rounded bend turns by at most this many degrees at each joint of its curve, so the
// line's mitred joints stay short, and is cut into at most kMostBendPieces pieces.
constexpr float kDegreesPerPiece = 18;
constexpr int kMostBendPieces = 6;
constexpr float kMinSegment = 1e-5f;
}  // namespace

void RoundBends(std::span<const Vector3> points, float radius, std::vector<Vector3>& out) {
    out.clear();
    const float gentleCos = std::cos(kGentlestRoundedBend * std::numbers::pi_v<float> / 180);
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector3 p = points[i];
        if (i == 0 || i + 1 == n || !(radius > 0)) {
            out.push_back(p);
            continue;
        }
        const Vector3 in = p - points[i - 1];
        const Vector3 on = points[i + 1] - p;
        const float inLength = in.Magnitude(), onLength = on.Magnitude();
        if (inLength < kMinSegment || onLength < kMinSegment) {
            out.push_back(p);
            continue;
        }
        const Vector3 d0 = in / inLength, d1 = on / onLength;
        const float cosTurn = std::clamp(Vector3::Dot(d0, d1), -1.0f, 1.0f);
        if (cosTurn > gentleCos) {
            out.push_back(p);
            continue;
        }
        // A circle of the radius touching both segments meets them radius × tan(turn / 2)
        // from the bend; a turn back would put that out of reach, so it is capped.
        // tan(turn / 2) from the cosine: exact for a turn straight back, where the tangent
        // of a float half turn would come out huge and negative.
        const float turn = std::acos(cosTurn);
        const float reach =
            1 + cosTurn > 1e-6f
                ? std::min(radius * std::sqrt((1 - cosTurn) / (1 + cosTurn)), 2 * radius)
                : 2 * radius;
        const float t = std::min({reach, 0.5f * inLength, 0.5f * onLength});
        const int pieces = std::clamp(
            static_cast<int>(std::ceil(turn * 180 / std::numbers::pi_v<float> / kDegreesPerPiece)),
            2, kMostBendPieces);
        // A quadratic curve from a point before the bend to one after it, pulled towards
        // the bend's point: it leaves and rejoins the rope along the rope's own direction.
        const Vector3 a = p - d0 * t, b = p + d1 * t;
        for (int k = 0; k <= pieces; ++k) {
            const float s = static_cast<float>(k) / static_cast<float>(pieces);
            out.push_back(a * ((1 - s) * (1 - s)) + p * (2 * s * (1 - s)) + b * (s * s));
        }
    }
}

}  // namespace ropemaze
