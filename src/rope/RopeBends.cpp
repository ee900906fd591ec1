#include "src/rope/RopeBends.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace ropemaze {

using engine::Vector3;

namespace {
// A rounded bend turns by at most this many degrees at each joint of its curve, so the
// line's mitred joints stay short, and is cut into at most kMostBendPieces pieces.
constexpr float kDegreesPerPiece = 18;
constexpr int kLeastBendPieces = 2;
constexpr int kMostBendPieces = 6;
constexpr float kMinSegment = 1e-5f;

float CosDegrees(float degrees) {
    return std::cos(degrees * std::numbers::pi_v<float> / 180);
}

// The cosines that decide a bend: the gentlest one rounded, and for each count of pieces the
// sharpest turn that count still takes (pieces = ceil(turn / kDegreesPerPiece), clamped),
// worked out once so that a bend costs no trigonometry.
struct BendTable {
    float gentleCos = CosDegrees(kGentlestRoundedBend);
    std::array<float, kMostBendPieces + 1> piecesCos{};
    BendTable() {
        for (int p = 0; p <= kMostBendPieces; ++p)
            piecesCos[static_cast<size_t>(p)] =
                CosDegrees(kDegreesPerPiece * static_cast<float>(p));
    }
    int Pieces(float cosTurn) const {
        int p = kLeastBendPieces;
        while (p < kMostBendPieces && cosTurn < piecesCos[static_cast<size_t>(p)]) ++p;
        return p;
    }
};

const BendTable& Table() {
    static const BendTable table;
    return table;
}

// Appends the drawing of point `p` between `before` and `after`: the point itself, or the
// curve that replaces a bend there.
void AppendBend(Vector3 before, Vector3 p, Vector3 after, float radius, std::vector<Vector3>& out) {
    const Vector3 in = p - before;
    const Vector3 on = after - p;
    const float inLength = in.Magnitude(), onLength = on.Magnitude();
    if (inLength < kMinSegment || onLength < kMinSegment) {
        out.push_back(p);
        return;
    }
    const Vector3 d0 = in / inLength, d1 = on / onLength;
    const float cosTurn = std::clamp(Vector3::Dot(d0, d1), -1.0f, 1.0f);
    const BendTable& table = Table();
    if (cosTurn > table.gentleCos) {
        out.push_back(p);
        return;
    }
    // A circle of the radius touching both segments meets them radius × tan(turn / 2) from
    // the bend; a turn back would put that out of reach, so it is capped. tan(turn / 2) from
    // the cosine: exact for a turn straight back, where the tangent of a float half turn
    // would come out huge and negative.
    const float reach =
        1 + cosTurn > 1e-6f
            ? std::min(radius * std::sqrt((1 - cosTurn) / (1 + cosTurn)), 2 * radius)
            : 2 * radius;
    const float t = std::min({reach, 0.5f * inLength, 0.5f * onLength});
    const int pieces = table.Pieces(cosTurn);
    // A quadratic curve from a point before the bend to one after it, pulled towards the
    // bend's point: it leaves and rejoins the rope along the rope's own direction.
    const Vector3 a = p - d0 * t, b = p + d1 * t;
    for (int k = 0; k <= pieces; ++k) {
        const float s = static_cast<float>(k) / static_cast<float>(pieces);
        out.push_back(a * ((1 - s) * (1 - s)) + p * (2 * s * (1 - s)) + b * (s * s));
    }
}

}  // namespace

void RoundBends(std::span<const Vector3> points, float radius, std::vector<Vector3>& out) {
    out.clear();
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        if (i == 0 || i + 1 == n || !(radius > 0))
            out.push_back(points[i]);
        else
            AppendBend(points[i - 1], points[i], points[i + 1], radius, out);
    }
}

RoundedRope::Kept RoundedRope::Update(std::span<const Vector3> handFirst, size_t changedAtAnchor,
                                      size_t unchangedAtAnchor, float radius) {
    const size_t n = handFirst.size();
    // Way point i counted from the anchor, and its drawing: the point, or a bend's curve.
    auto at = [&](size_t i) { return handFirst[n - 1 - i]; };
    auto draw = [&](size_t i, std::vector<Vector3>& out) {
        if (i == 0 || i + 1 == n || !(radius > 0))
            out.push_back(at(i));
        else
            AppendBend(at(i - 1), at(i), at(i + 1), radius, out);
    };
    const size_t before = outStart_.size();
    const size_t until = radius == radius_ ? std::min({unchangedAtAnchor, n, before}) : 0;
    const size_t head = changedAtAnchor;
    radius_ = radius;
    const bool endKept = until == n && n == before;
    if (head == 0 && endKept) return {0, out_.size()};  // nothing changed

    // A point's drawing depends on its neighbours, so those next to a change are redrawn.
    bool keep = until > 0 && head + 2 <= until;
    if (keep && head > 0) {
        // The anchor's end again; it must take as many points as before, so the rest stays
        // where it is.
        headOut_.clear();
        headStart_.clear();
        for (size_t i = 0; i <= head; ++i) {
            headStart_.push_back(static_cast<uint32_t>(headOut_.size()));
            draw(i, headOut_);
        }
        keep = headOut_.size() == outStart_[head + 1];
        if (keep) {
            std::copy(headOut_.begin(), headOut_.end(), out_.begin());
            std::copy(headStart_.begin(), headStart_.end(), outStart_.begin());
        }
    }
    if (!keep) {
        out_.clear();
        outStart_.clear();
        for (size_t i = 0; i < n; ++i) {
            outStart_.push_back(static_cast<uint32_t>(out_.size()));
            draw(i, out_);
        }
        // Nothing is kept, but where the changed anchor's end stops tells the line where
        // its start will keep changing.
        return {head > 0 && head + 1 < n ? outStart_[head + 1] : 0, 0};
    }
    const size_t from = head > 0 ? outStart_[head + 1] : 0;
    if (endKept) return {from, out_.size()};
    const size_t redo = until - 1;
    const size_t keptOut = outStart_[redo];
    out_.resize(keptOut);
    outStart_.resize(redo);
    for (size_t i = redo; i < n; ++i) {
        outStart_.push_back(static_cast<uint32_t>(out_.size()));
        draw(i, out_);
    }
    return {from, keptOut};
}

}  // namespace ropemaze
