#include "engine/render/PolylineMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <tuple>
#include <utility>

#include "engine/render/Texture.h"

namespace engine {

namespace {

Vector2 Perp(Vector2 d) {
    return {-d.y, d.x};
}  // left of the direction of travel

// The smallest tile drawn; shorter tiles would cut a long line into millions of pieces.
constexpr float kMinTilePixels = 0.5f;
// Points closer than a hundredth of a pixel to the previous one are skipped.
constexpr float kSamePointSq = 1e-4f;

// Which side of a joint is cut (0: the joint is welded).
constexpr uint8_t kRightOuter = 1, kLeftOuter = 2;

// Pieces of each quarter of a round cap: a body about 50 pixels wide stays round.
constexpr int kCapQuarterPieces = 4;
constexpr int kCapRimPoints = 2 * kCapQuarterPieces + 1;

// Where the rim points of a cap lie, as (along the edge, outwards) for a unit radius: from
// the left edge round through the tip to the right edge. Worked out once, not per cap.
const std::array<Vector2, kCapRimPoints>& CapRim() {
    static const std::array<Vector2, kCapRimPoints> rim = [] {
        std::array<Vector2, kCapRimPoints> r{};
        for (int k = 0; k < kCapRimPoints; ++k) {
            const float a =
                static_cast<float>(k) / (2 * kCapQuarterPieces) * std::numbers::pi_v<float>;
            r[static_cast<size_t>(k)] = {std::cos(a), std::sin(a)};
        }
        return r;
    }();
    return rim;
}

}  // namespace

bool PolylineStyle::SameShapeAs(const PolylineStyle& o) const {
    return width == o.width && color == o.color && tileLength == o.tileLength &&
           miterLimit == o.miterLimit && vLeft == o.vLeft && vRight == o.vRight &&
           roundCaps == o.roundCaps && reversed == o.reversed && insideWidth == o.insideWidth &&
           insideVLeft == o.insideVLeft && insideVRight == o.insideVRight && fringe == o.fringe;
}

void PolylineMesh::Clear() {
    for (int k = 0; k < 2; ++k) {
        for (StripMesh* m : {&strips_[k], &head_[k]}) {
            m->vertices.clear();
            m->indices.clear();
        }
    }
    points_.clear();
    keptBefore_.clear();
    segments_.clear();
    origin_ = 0;
    length_ = 0;
    built_ = false;
    rebuiltPoints_ = 0;
}

PolylineMesh::Marks PolylineMesh::Here() const {
    Marks m{};
    for (int s = 0; s < 2; ++s) {
        m.vertices[s] = static_cast<uint32_t>(strips_[s].vertices.size());
        m.indices[s] = static_cast<uint32_t>(strips_[s].indices.size());
    }
    return m;
}

void PolylineMesh::Truncate(const Marks& at) {
    for (int s = 0; s < 2; ++s) {
        strips_[s].vertices.resize(at.vertices[s]);
        strips_[s].indices.resize(at.indices[s]);
    }
}

namespace {
bool Distinct(Vector2 p, const std::vector<Vector2>& kept) {
    return std::isfinite(p.x) && std::isfinite(p.y) &&
           (kept.empty() || (p - kept.back()).SqrMagnitude() >= kSamePointSq);
}
}  // namespace

void PolylineMesh::Update(std::span<const Vector2> input, size_t changedHead, size_t unchangedUntil,
                          const PolylineStyle& style) {
    const bool sameShape = built_ && style.SameShapeAs(style_);
    const size_t inputsBefore = keptBefore_.empty() ? 0 : keptBefore_.size() - 1;
    style_ = style;
    const float hw = style.width * 0.5f;
    const bool tiled = style.tileLength > 0;
    const double tile = tiled ? std::max(style.tileLength, kMinTilePixels) : 0;
    if (sameShape && changedHead == 0 && unchangedUntil >= input.size() &&
        input.size() == inputsBefore) {
        // Nothing moved: only the texture's phase may have.
        rebuiltPoints_ = 0;
        ApplyTexturePhase(tile);
        return;
    }

    // What can be kept. A texture stretched over the line moves with every change.
    unchangedUntil = std::min({unchangedUntil, input.size(), inputsBefore});
    bool keep = sameShape && tiled && changedHead < unchangedUntil;
    // The start: its points again, which must keep their number (the rest stays in place),
    // and the first unchanged one must still follow them.
    size_t headKept = 0;  // points the changed start gives
    if (keep && changedHead > 0) {
        headPoints_.clear();
        headCounts_.clear();
        for (size_t i = 0; i < changedHead; ++i) {
            if (Distinct(input[i], headPoints_)) headPoints_.push_back(input[i]);
            headCounts_.push_back(static_cast<uint32_t>(headPoints_.size()));
        }
        headKept = headPoints_.size();
        keep = headKept == keptBefore_[changedHead] &&
               keptBefore_[changedHead + 1] == headKept + 1 &&
               Distinct(input[changedHead], headPoints_) && headKept < origin_;
    }
    // The end: points before the first changed one stay; the segment before it is redone.
    const size_t endKept = keep ? keptBefore_[unchangedUntil] : 0;
    const bool endChanged = !keep || unchangedUntil < input.size() || input.size() != inputsBefore;
    if (keep && endChanged && (endKept < 2 || endKept - 2 < origin_)) keep = false;

    if (keep) {
        std::copy(headPoints_.begin(), headPoints_.begin() + static_cast<ptrdiff_t>(headKept),
                  points_.begin());
        points_.resize(endKept);
        keptBefore_.resize(unchangedUntil + 1);
        std::copy(headCounts_.begin(), headCounts_.end(), keptBefore_.begin() + 1);
    } else {
        points_.clear();
        keptBefore_.assign(1, 0);
        unchangedUntil = 0;
    }
    for (size_t i = keep ? unchangedUntil : 0; i < input.size(); ++i) {
        if (Distinct(input[i], points_)) points_.push_back(input[i]);
        keptBefore_.push_back(static_cast<uint32_t>(points_.size()));
    }
    const size_t n = points_.size();
    if (n < 2 || !(style.width > 0)) {
        Clear();
        return;
    }
    built_ = true;

    left_.resize(n);
    right_.resize(n);
    leftIn_.resize(n);
    rightIn_.resize(n);
    bevel_.resize(n);
    distance_.resize(n);
    SetUpStrips(style);
    if (!keep) {
        // Whole: the head is where the caller says the line changes at its start.
        headPoints_.clear();
        for (size_t i = 0; i < std::min(changedHead, input.size()); ++i)
            if (Distinct(input[i], headPoints_)) headPoints_.push_back(input[i]);
        origin_ = changedHead > 0 && tiled ? std::min(headPoints_.size() + 1, n - 1) : 0;
        Distances(0, n);
        for (size_t i = 0; i < n; ++i) Joint(i, hw, style.miterLimit);
        rebuiltPoints_ = n;
        for (StripMesh& m : head_) {
            m.vertices.clear();
            m.indices.clear();
        }
        Truncate({});
        segments_.clear();
        Strips& first = origin_ > 0 ? head_ : strips_;
        if (style.roundCaps) AddCap(0, true, StoredU(0, tile), first);
        for (size_t i = 0; i < origin_; ++i) Segment(i, tile, head_);
        for (size_t i = origin_; i + 1 < n; ++i) {
            segments_.push_back(Here());
            Segment(i, tile, strips_);
        }
        segments_.push_back(Here());
        if (style.roundCaps) AddCap(n - 1, false, lastU_, strips_);
        ApplyTexturePhase(tile);
        return;
    }

    rebuiltPoints_ = 0;
    if (headKept > 0) {
        // Joints up to the first unchanged point (its joint saw a changed neighbour), and the
        // head's segments and start cap.
        Distances(0, origin_);
        for (size_t i = 0; i <= headKept; ++i) Joint(i, hw, style.miterLimit);
        rebuiltPoints_ += headKept + 1;
        for (StripMesh& m : head_) {
            m.vertices.clear();
            m.indices.clear();
        }
        if (style.roundCaps) AddCap(0, true, StoredU(0, tile), head_);
        for (size_t i = 0; i < origin_; ++i) Segment(i, tile, head_);
    }
    if (endChanged) {
        // The last unchanged point was an end and is now a joint, so joints are redone from
        // it, and pieces from the segment that ends there.
        Distances(endKept, n);
        for (size_t i = endKept - 1; i < n; ++i) Joint(i, hw, style.miterLimit);
        rebuiltPoints_ += n - (endKept - 1);
        const size_t firstSegment = endKept - 2;
        Truncate(segments_[firstSegment - origin_]);
        segments_.resize(firstSegment - origin_);
        for (size_t i = firstSegment; i + 1 < n; ++i) {
            segments_.push_back(Here());
            Segment(i, tile, strips_);
        }
        segments_.push_back(Here());
        if (style.roundCaps) AddCap(n - 1, false, lastU_, strips_);
    }
    ApplyTexturePhase(tile);
}

void PolylineMesh::Distances(size_t from, size_t to) {
    // Measured from the origin both ways, so the points past the head keep their distances
    // whatever happens before it.
    const size_t n = points_.size();
    if (from <= origin_ && origin_ < to) distance_[origin_] = 0;
    for (size_t i = std::max(from, origin_ + 1); i < std::min(to, n); ++i)
        distance_[i] = distance_[i - 1] + Vector2::Distance(points_[i], points_[i - 1]);
    for (size_t i = std::min(to, origin_); i-- > from;)
        distance_[i] = distance_[i + 1] - Vector2::Distance(points_[i + 1], points_[i]);
    length_ = distance_[n - 1] - distance_[0];
}

void PolylineMesh::SetUpStrips(const PolylineStyle& style) {
    stripCount_ = style.insideWidth > 0 ? 2 : 1;
    // Seen as the reversed line, left and right change places.
    const auto rows = [&](float left, float right) {
        return style.reversed ? std::pair{right, left} : std::pair{left, right};
    };
    for (Strips* s : {&strips_, &head_}) {
        (*s)[0].scale = 1;
        std::tie((*s)[0].vLeft, (*s)[0].vRight) = rows(style.vLeft, style.vRight);
        (*s)[1].scale = style.insideWidth / style.width;
        std::tie((*s)[1].vLeft, (*s)[1].vRight) = rows(style.insideVLeft, style.insideVRight);
    }
}

void PolylineMesh::Joint(size_t i, float hw, float miterLimit) {
    const size_t n = points_.size();
    const Vector2 p = points_[i];
    bevel_[i] = 0;
    if (i == 0 || i == n - 1) {
        const Vector2 d = i == 0 ? points_[1] - points_[0] : points_[i] - points_[i - 1];
        const Vector2 offset = Perp(d.Normalized()) * hw;
        left_[i] = leftIn_[i] = offset;
        right_[i] = rightIn_[i] = -offset;
        return;
    }
    const Vector2 d0 = (p - points_[i - 1]).Normalized();
    const Vector2 d1 = (points_[i + 1] - p).Normalized();
    const Vector2 n0 = Perp(d0), n1 = Perp(d1);
    const Vector2 sum = n0 + n1;
    if (sum.SqrMagnitude() < 1e-6f) {
        // The line doubles back: no miter exists; both segments end flat here.
        left_[i] = leftIn_[i] = n0 * hw;
        right_[i] = rightIn_[i] = -n0 * hw;
        return;
    }
    const Vector2 miter = sum.Normalized();
    const float len = hw / std::max(Vector2::Dot(miter, n0), 1e-3f);
    const float limit = hw * std::max(miterLimit, 1.0f);
    if (len <= limit) {
        left_[i] = leftIn_[i] = miter * len;
        right_[i] = rightIn_[i] = -miter * len;
        return;
    }
    // A turn too sharp for its miter is cut square: the outer side gets a vertex on each
    // segment's edge and a triangle fills the wedge between them; the inner side keeps one
    // vertex on the miter line, pulled in to the limit and to the shorter segment, so it stays
    // inside both segments' bodies. (Near a turn right back, the miter line runs along the
    // segments and its direction is down to rounding: on a fold drawn with tiny segments, a
    // vertex at the limit would stick out of the fold as a spike.)
    const float shorter =
        std::min(Vector2::Distance(p, points_[i - 1]), Vector2::Distance(points_[i + 1], p));
    const Vector2 inner = miter * std::min(limit, shorter);
    if (d0.x * d1.y - d0.y * d1.x >= 0) {  // a left turn: the outer side is the right
        bevel_[i] = kRightOuter;
        left_[i] = leftIn_[i] = inner;
        rightIn_[i] = -n0 * hw;
        right_[i] = -n1 * hw;
    } else {
        bevel_[i] = kLeftOuter;
        right_[i] = rightIn_[i] = -inner;
        leftIn_[i] = n0 * hw;
        left_[i] = n1 * hw;
    }
}

void PolylineMesh::Segment(size_t i, double tile, Strips& into) {
    const Vector2 pa = points_[i], pb = points_[i + 1];
    const double sa = distance_[i], sb = distance_[i + 1];
    const auto segLen = static_cast<float>(sb - sa);
    if (!(segLen > 0)) return;
    const Vector2 dir = (pb - pa) / segLen;
    const Color32 c = style_.color;
    const Color32 clear{c.r, c.g, c.b, 0};
    const bool fringed = style_.fringe > 0;
    const float hw = style_.width * 0.5f;
    // Each edge runs parallel to the segment between its joint vertices, which the miters
    // push forwards or back. Cutting both edges at the same distance along the segment keeps
    // tile boundaries square to the line; a cut past an edge's end clamps to the joint vertex
    // (the inside of a turn).
    auto edgeAt = [&](Vector2 from, Vector2 to, float s) {
        const float a = Vector2::Dot(from, dir);
        const float b = segLen + Vector2::Dot(to, dir);
        const float t = b > a ? std::clamp((s - a) / (b - a), 0.0f, 1.0f) : 0.5f;
        return Vector2::Lerp(pa + from, pb + to, t);
    };
    // The tile the segment starts in, counted from the origin, and the stored u (pixels into
    // that tile). A stretched texture is one tile as long as the line.
    int64_t k = tile > 0 ? static_cast<int64_t>(std::floor(sa / tile)) : 0;
    double from = sa;
    // Where the next piece starts on each strip's edges: the joint, then each cut.
    Vector2 startL[2], startR[2];
    Vector2 fringeL[2], fringeR[2];  // and where their fringes end, from them
    for (int strip = 0; strip < stripCount_; ++strip) {
        const float scale = into[strip].scale;
        startL[strip] = pa + left_[i] * scale;
        startR[strip] = pa + right_[i] * scale;
        fringeL[strip] = FringeAt(left_[i] * scale, hw * scale);
        fringeR[strip] = FringeAt(right_[i] * scale, hw * scale);
    }
    for (;;) {
        const double tileStart = tile > 0 ? static_cast<double>(k) * tile : 0;
        const double tileEnd = tile > 0 ? tileStart + tile : sb;
        if (tileEnd <= from) {  // rounding put `from` on the next tile's start
            ++k;
            continue;
        }
        const double to = std::min(sb, tileEnd);
        const bool endsAtJoint = to >= sb;
        const auto u0 = static_cast<float>(from - tileStart);
        const auto u1 = static_cast<float>(to - tileStart);
        const auto s = static_cast<float>(to - sa);
        for (int strip = 0; strip < stripCount_; ++strip) {
            StripMesh& m = into[strip];
            const float scale = m.scale;
            const Vector2 L0 = startL[strip], R0 = startR[strip];
            const Vector2 L1 = endsAtJoint ? pb + leftIn_[i + 1] * scale
                                           : edgeAt(left_[i] * scale, leftIn_[i + 1] * scale, s);
            const Vector2 R1 = endsAtJoint ? pb + rightIn_[i + 1] * scale
                                           : edgeAt(right_[i] * scale, rightIn_[i + 1] * scale, s);
            const auto base = static_cast<int32_t>(m.vertices.size());
            m.vertices.push_back({L0, c, {u0, m.vLeft}});
            m.vertices.push_back({R0, c, {u0, m.vRight}});
            m.vertices.push_back({R1, c, {u1, m.vRight}});
            m.vertices.push_back({L1, c, {u1, m.vLeft}});
            for (int32_t q : {0, 1, 2, 0, 2, 3}) m.indices.push_back(base + q);
            startL[strip] = L1;
            startR[strip] = R1;
            if (!fringed || strip > 0) continue;
            // A cut's fringe runs square out of the segment's edge.
            const float shw = hw * scale;
            const Vector2 across = Perp(dir) * shw;
            const Vector2 fL1 = FringeAt(endsAtJoint ? leftIn_[i + 1] * scale : across, shw);
            const Vector2 fR1 = FringeAt(endsAtJoint ? rightIn_[i + 1] * scale : -across, shw);
            m.vertices.push_back({L0 + fringeL[strip], clear, {u0, m.vLeft}});
            m.vertices.push_back({R0 + fringeR[strip], clear, {u0, m.vRight}});
            m.vertices.push_back({R1 + fR1, clear, {u1, m.vRight}});
            m.vertices.push_back({L1 + fL1, clear, {u1, m.vLeft}});
            AddFringeQuad(m, base + 0, base + 3, base + 4, base + 7);
            AddFringeQuad(m, base + 1, base + 2, base + 5, base + 6);
            fringeL[strip] = fL1;
            fringeR[strip] = fR1;
        }
        lastU_ = u1;
        if (endsAtJoint) break;
        from = to;
        ++k;
    }
    if (i + 2 < points_.size() && bevel_[i + 1]) {
        // The wedge of a cut joint: both outer vertices and the shared inner one, with the
        // texture where the piece before it ends.
        for (int strip = 0; strip < stripCount_; ++strip) {
            StripMesh& m = into[strip];
            const float scale = m.scale;
            const auto base = static_cast<int32_t>(m.vertices.size());
            m.vertices.push_back({pb + leftIn_[i + 1] * scale, c, {lastU_, m.vLeft}});
            m.vertices.push_back({pb + rightIn_[i + 1] * scale, c, {lastU_, m.vRight}});
            const bool rightOuter = bevel_[i + 1] == kRightOuter;
            const Vector2 outIn = (rightOuter ? rightIn_[i + 1] : leftIn_[i + 1]) * scale;
            const Vector2 out = (rightOuter ? right_[i + 1] : left_[i + 1]) * scale;
            const float v = rightOuter ? m.vRight : m.vLeft;
            m.vertices.push_back({pb + out, c, {lastU_, v}});
            for (int32_t q : {0, 1, 2}) m.indices.push_back(base + q);
            if (!fringed || strip > 0) continue;
            // The cut side's fringe, between the two segments' fringes.
            m.vertices.push_back({pb + outIn + FringeAt(outIn, hw * scale), clear, {lastU_, v}});
            m.vertices.push_back({pb + out + FringeAt(out, hw * scale), clear, {lastU_, v}});
            AddFringeQuad(m, base + (rightOuter ? 1 : 0), base + 2, base + 3, base + 4);
        }
    }
}

float PolylineMesh::StoredU(size_t i, double tile) const {
    // The first point lies before the origin when the start is kept apart, so it can sit
    // anywhere inside its tile.
    const double s = distance_[i];
    return tile > 0 ? static_cast<float>(s - std::floor(s / tile) * tile) : static_cast<float>(s);
}

void PolylineMesh::AddCap(size_t end, bool atStart, float u, Strips& into) {
    // Two quarter fans, from the left edge to the tip and from the tip to the right edge.
    // Their rims take the texture's edge rows and the centre its middle row, so the edge of
    // the texture (an ink outline) runs on round the end. The tip is a vertex of both fans,
    // each with its own side's row, so no triangle blends the two edges together.
    const size_t n = points_.size();
    const Vector2 centre = points_[end];
    const Vector2 outward = atStart ? (points_[0] - points_[1]).Normalized()
                                    : (points_[n - 1] - points_[n - 2]).Normalized();
    // Seen from outside the end, the strip's left edge is on the other side at the far end.
    const Vector2 left = atStart ? left_[0] : leftIn_[n - 1];
    const Color32 c = style_.color;
    const auto& rim = CapRim();
    for (int strip = 0; strip < stripCount_; ++strip) {
        StripMesh& m = into[strip];
        const float r = style_.width * 0.5f * m.scale;
        const Vector2 side = left.Normalized();  // towards the strip's left edge
        const float vMid = 0.5f * (m.vLeft + m.vRight);
        const auto base = static_cast<int32_t>(m.vertices.size());
        m.vertices.push_back({centre, c, {u, vMid}});
        for (int half = 0; half < 2; ++half) {
            const float v = half == 0 ? m.vLeft : m.vRight;
            const auto first = static_cast<int32_t>(m.vertices.size());
            for (int k = 0; k <= kCapQuarterPieces; ++k) {
                const Vector2 a = rim[static_cast<size_t>(half * kCapQuarterPieces + k)];
                m.vertices.push_back({centre + (side * a.x + outward * a.y) * r, c, {u, v}});
                if (k > 0)
                    for (int32_t q : {base, first + k - 1, first + k}) m.indices.push_back(q);
            }
            if (style_.fringe <= 0 || strip > 0) continue;
            // The rim's fringe, after the quarter's rim points.
            const auto fringe = static_cast<int32_t>(m.vertices.size());
            for (int k = 0; k <= kCapQuarterPieces; ++k) {
                const DrawVertex rimPoint = m.vertices[static_cast<size_t>(first + k)];
                const Vector2 offset = rimPoint.position - centre;
                m.vertices.push_back(
                    {rimPoint.position + FringeAt(offset, r), {c.r, c.g, c.b, 0}, {u, v}});
                if (k > 0) AddFringeQuad(m, first + k - 1, first + k, fringe + k - 1, fringe + k);
            }
        }
    }
}

Vector2 PolylineMesh::FringeAt(Vector2 offset, float halfWidth) const {
    // Out along the vertex's own offset, so the fringe follows the miters and stays
    // style.fringe wide square to each edge. Whole pixels: the raster puts every corner on a
    // whole pixel, and an offset of whole pixels keeps the fringe's width through that.
    const Vector2 f = offset * (style_.fringe / std::max(halfWidth, 1e-6f));
    return {std::round(f.x), std::round(f.y)};
}

void PolylineMesh::AddFringeQuad(StripMesh& m, int32_t a, int32_t b, int32_t fa, int32_t fb) {
    for (int32_t q : {a, b, fb, a, fb, fa}) m.indices.push_back(q);
}

void PolylineMesh::ApplyTexturePhase(double tile) {
    // A stored u is the distance into its tile; the texture's phase says where in the
    // texture a tile starts: the offset's fraction, counted from the end the texture runs
    // from (the first point, or the last for a reversed line).
    const double repeat = tile > 0 ? tile : length_;
    if (!(repeat > 0) || distance_.empty()) {
        uv_ = {};
        twoTiles_ = false;
        return;
    }
    const double start = distance_.front(), end = distance_[points_.size() - 1];
    double phase = style_.reversed ? style_.textureOffset + end / repeat
                                   : style_.textureOffset - start / repeat;
    phase -= std::floor(phase);
    if (!(phase < 1)) phase = 0;
    twoTiles_ = phase > 0;
    const double across = twoTiles_ ? 0.5 : 1.0;  // share of the texture one tile takes
    if (style_.reversed) {
        uv_.scale = static_cast<float>(-across / repeat);
        uv_.offset = static_cast<float>((phase + 1) * across);
    } else {
        uv_.scale = static_cast<float>(across / repeat);
        uv_.offset = static_cast<float>(phase * across);
    }
}

void PolylineMesh::Submit(DrawList& list, const Texture* texture, const DrawKey& key) const {
    if (twoTiles_ && texture) texture = texture->TwoAcross();
    // Every whole strip before any inside one, each from its start. The texture is filtered
    // where it shows its inside: under an inside strip the whole one shows only its edge rows
    // of one colour, which the nearest texel draws the same for less.
    for (int strip = 0; strip < stripCount_; ++strip) {
        const bool covered = strip == 0 && stripCount_ > 1;
        const TextureFilter filter = covered ? TextureFilter::Nearest : TextureFilter::Linear;
        for (const StripMesh* m : {&head_[strip], &strips_[strip]})
            list.AddTriangles(texture, m->vertices, m->indices, key, uv_, filter);
    }
}

}  // namespace engine
