/*
 * Finds what changed between two frames by comparing their lists of drawing operations, and marks
 * the changed areas as damage. BeginFrame empties the current record, Note adds each operation in
 * drawing order, and Compare walks it against the previous record before making it the previous
 * one. The damage passed in must already have the frame's size, since marks are clipped to it, and
 * its Finish is left to the caller.
 */
#include "engine/render/RasterHistory.h"

#include <cstring>
#include <utility>

namespace engine {

namespace {

bool SameRect(const RasterRect& a, const RasterRect& b) {
    return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}

}  // namespace

void RasterHistory::Frame::Clear() {
    ops.clear();
    vertices.clear();
    indices.clear();
}

void RasterHistory::BeginFrame() {
    now_.Clear();
}

void RasterHistory::Note(const RasterOp& op) {
    Seen seen;
    seen.op = op;
    // The record outlives the caller's arrays, so the pointers are dropped; triangle data is
    // copied into the frame's shared arrays and found again by its first vertex and index. Images
    // are later compared by id, not by texels.
    seen.op.vertices = nullptr;
    seen.op.indices = nullptr;
    seen.op.image.texels = nullptr;
    if (op.kind == RasterOp::Kind::Triangles) {
        seen.firstVertex = static_cast<uint32_t>(now_.vertices.size());
        seen.firstIndex = static_cast<uint32_t>(now_.indices.size());
        now_.vertices.insert(now_.vertices.end(), op.vertices, op.vertices + op.vertexCount);
        now_.indices.insert(now_.indices.end(), op.indices, op.indices + op.indexCount);
    }
    now_.ops.push_back(seen);
}

// Compares two operations by what they would draw. With `apart` set, triangles need only agree in
// state such as image, clip, colour and filter, and their vertices and indices are left for
// DamageTriangles to compare. Bounds are compared only for fills.
bool RasterHistory::Same(const Frame& fa, const Seen& sa, const Frame& fb, const Seen& sb,
                         bool apart) {
    const RasterOp& a = sa.op;
    const RasterOp& b = sb.op;
    if (a.kind != b.kind || a.clipped != b.clipped || a.textured != b.textured) return false;
    if (a.clipped && !SameRect(a.clip, b.clip)) return false;
    if (a.textured) {
        // Unnamed texels may have changed under the same pointer: never taken as the same.
        if (a.image.id == 0 || a.image.id != b.image.id || a.image.width != b.image.width ||
            a.image.height != b.image.height || a.image.opaque != b.image.opaque)
            return false;
    }
    if (!(a.color == b.color)) return false;
    switch (a.kind) {
        case RasterOp::Kind::Fill:
            return SameRect(a.bounds, b.bounds);
        case RasterOp::Kind::Upright:
            return SameRect(a.src, b.src) && SameRect(a.dst, b.dst) && a.flipX == b.flipX &&
                   a.flipY == b.flipY;
        case RasterOp::Kind::Triangles:
            break;
    }
    if (a.filter != b.filter) return false;
    if (apart) return true;
    // The counts are tested first so that memcmp reads the same length from both records. Indices
    // count from their own operation's first vertex, so equal meshes match even when stored at
    // different places.
    return a.vertexCount == b.vertexCount && a.indexCount == b.indexCount &&
           std::memcmp(fa.vertices.data() + sa.firstVertex, fb.vertices.data() + sb.firstVertex,
                       a.vertexCount * sizeof(DrawVertex)) == 0 &&
           std::memcmp(fa.indices.data() + sa.firstIndex, fb.indices.data() + sb.firstIndex,
                       a.indexCount * sizeof(int32_t)) == 0;
}

bool RasterHistory::Same(size_t was, size_t is) const {
    return Same(last_, last_.ops[was], now_, now_.ops[is]);
}

// Narrows a changed mesh to the triangles between its unchanged start and unchanged end. With 10
// triangles before and 12 now, the first 4 and last 3 equal, it marks old triangles 4 to 6 and new
// ones 4 to 8: the old to clear what they covered, the new to draw them.
void RasterHistory::DamageTriangles(const Seen& was, const Seen& is, RasterDamage& damage) const {
    auto corner = [](const Frame& f, const Seen& s, uint32_t triangle, uint32_t k) {
        return &f.vertices[s.firstVertex +
                           static_cast<uint32_t>(f.indices[s.firstIndex + 3 * triangle + k])];
    };
    // Compares corners, not index values, so a triangle whose vertices merely moved within the
    // array still counts as the same.
    auto same = [&](uint32_t a, uint32_t b) {
        for (uint32_t k = 0; k < 3; ++k)
            if (std::memcmp(corner(last_, was, a, k), corner(now_, is, b, k), sizeof(DrawVertex)) !=
                0)
                return false;
        return true;
    };
    const uint32_t m = was.op.indexCount / 3, n = is.op.indexCount / 3;
    uint32_t head = 0;
    while (head < m && head < n && same(head, head)) ++head;
    // Limited to what the head left over, so no triangle is counted at both ends when a mesh only
    // grows or shrinks.
    uint32_t tail = 0;
    while (tail < m - head && tail < n - head && same(m - 1 - tail, n - 1 - tail)) ++tail;
    auto mark = [&](const Frame& f, const Seen& s, uint32_t from, uint32_t to) {
        for (uint32_t t = from; t < to; ++t) {
            VertexBox box;
            for (uint32_t k = 0; k < 3; ++k) box.Add(corner(f, s, t, k)->position);
            damage.Mark(box.Pixels(damage.Height()));
        }
    };
    mark(last_, was, head, m - tail);
    mark(now_, is, head, n - tail);
}

void RasterHistory::DamageChanged(const Seen& was, const Seen& is, RasterDamage& damage) const {
    if (was.op.kind == RasterOp::Kind::Triangles && Same(last_, was, now_, is, true)) {
        DamageTriangles(was, is, damage);
        return;
    }
    // Both places need drawing: the old one to uncover what lay beneath, the new one to show the
    // operation.
    damage.Mark(was.op.bounds);
    damage.Mark(is.op.bounds);
}

void RasterHistory::Compare(RasterDamage& damage) {
    if (!valid_) {
        damage.MarkAll();
    } else {
        const size_t m = last_.ops.size(), n = now_.ops.size();
        // Walked side by side: where the two differ, a few operations ahead on either side
        // are looked at for the next one in common (something added or taken away, such as
        // a coin collected); failing that the two are taken as one that changed.
        constexpr size_t kLookAhead = 12;
        size_t i = 0, j = 0;
        while (i < m && j < n) {
            if (Same(i, j)) {
                ++i;
                ++j;
                continue;
            }
            // Going from A B C to A C, the walk stops at B against C, finds C one step ahead in
            // the old list (gone = 1), marks B's bounds and goes on with C matched. If both sides
            // offer a match, the shorter skip wins, and a tie drops the old operations.
            size_t gone = 0, came = 0;
            for (size_t k = 1; k <= kLookAhead && !gone && i + k < m; ++k)
                if (Same(i + k, j)) gone = k;
            for (size_t k = 1; k <= kLookAhead && !came && j + k < n; ++k)
                if (Same(i, j + k)) came = k;
            if (gone && (!came || gone <= came)) {
                for (; gone > 0; --gone) damage.Mark(last_.ops[i++].op.bounds);
            } else if (came) {
                for (; came > 0; --came) damage.Mark(now_.ops[j++].op.bounds);
            } else {
                DamageChanged(last_.ops[i++], now_.ops[j++], damage);
            }
        }
        for (; i < m; ++i) damage.Mark(last_.ops[i].op.bounds);
        for (; j < n; ++j) damage.Mark(now_.ops[j].op.bounds);
    }
    // Swapping hands the old arrays to the next frame, whose BeginFrame must clear them before
    // anything is noted.
    std::swap(last_, now_);
    valid_ = true;
}

}  // namespace engine
