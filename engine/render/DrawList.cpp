/*
 * Collects textured triangles into shared vertex and index arrays, with one command per accepted
 * batch recording its slice of them, its texture, key and clip. A clip has to be pushed before the
 * batches it applies to, because a command takes the clip in force when it is added. Sort reorders
 * the commands alone, so their offsets into the arrays stay valid. Clear empties everything for a
 * new round.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/render/Texture.h"

namespace engine {

void DrawList::Clear() {
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    clips_.clear();
    // Emptied together with clips_, since the stack holds indices into it.
    clipStack_.clear();
    sequence_ = 0;
}

void DrawList::AddTriangles(const Texture* texture, std::span<const DrawVertex> vertices,
                            std::span<const int32_t> indices, const DrawKey& key, UvMap uv,
                            TextureFilter filter) {
    if (vertices.empty() || indices.size() < 3) return;
    Command c{};
    c.texture = texture;
    c.key = key;
    c.sequence = sequence_++;
    c.clip = clipStack_.empty() ? -1 : clipStack_.back();
    c.filter = filter;
    c.firstVertex = static_cast<uint32_t>(vertices_.size());
    c.vertexCount = static_cast<uint32_t>(vertices.size());
    c.firstIndex = static_cast<uint32_t>(indices_.size());
    // Whole triangles only; indices outside the vertex span would read another command's
    // vertices, so they are clamped away by dropping the triangle.
    size_t whole = indices.size() - indices.size() % 3;
    const auto n = static_cast<int32_t>(vertices.size());
    for (size_t i = 0; i < whole; i += 3) {
        int32_t a = indices[i], b = indices[i + 1], d = indices[i + 2];
        if (a < 0 || b < 0 || d < 0 || a >= n || b >= n || d >= n) continue;
        // Indices stay relative to the batch's own vertices; readers add firstVertex, as
        // TexelsPerPixel does.
        indices_.push_back(a);
        indices_.push_back(b);
        indices_.push_back(d);
    }
    c.indexCount = static_cast<uint32_t>(indices_.size()) - c.firstIndex;
    // Vertices are appended only after this check, so a batch whose triangles were all dropped
    // leaves the arrays as they were and merely uses up a sequence number.
    if (c.indexCount == 0) return;
    if (uv.IsIdentity()) {
        vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    } else {
        for (DrawVertex v : vertices) {
            v.uv.x = uv.Apply(v.uv.x);
            vertices_.push_back(v);
        }
    }
    commands_.push_back(c);
}

void DrawList::AddQuad(const Texture* texture, const std::array<DrawVertex, 4>& corners,
                       const DrawKey& key) {
    static constexpr int32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
    AddTriangles(texture, corners, kQuad, key);
}

void DrawList::PushClip(const ClipRect& clip) {
    ClipRect c = clip;
    if (!clipStack_.empty()) {
        const ClipRect& o = clips_[static_cast<size_t>(clipStack_.back())];
        float x0 = std::max(c.x, o.x), y0 = std::max(c.y, o.y);
        float x1 = std::min(c.x + c.width, o.x + o.width);
        float y1 = std::min(c.y + c.height, o.y + o.height);
        c = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    // The stored clip is already intersected: {80, 50, 50, 20} inside {0, 0, 100, 100} becomes
    // {80, 50, 20, 20}. It stays in clips_ after the pop, because commands refer to it by index.
    clips_.push_back(c);
    clipStack_.push_back(static_cast<int32_t>(clips_.size() - 1));
}

void DrawList::PopClip() {
    assert(!clipStack_.empty() && "PopClip without PushClip");
    if (!clipStack_.empty()) clipStack_.pop_back();
}

float DrawList::TexelsPerPixel(const Command& c) const {
    if (!c.texture) return 1;
    double screen = 0, texels = 0;
    for (uint32_t i = 0; i + 2 < c.indexCount; i += 3) {
        const DrawVertex& a = vertices_[c.firstVertex + indices_[c.firstIndex + i]];
        const DrawVertex& b = vertices_[c.firstVertex + indices_[c.firstIndex + i + 1]];
        const DrawVertex& d = vertices_[c.firstVertex + indices_[c.firstIndex + i + 2]];
        auto area = [](Vector2 p, Vector2 q, Vector2 r) {
            return std::abs(
                static_cast<double>((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)));
        };
        screen += area(a.position, b.position, d.position);
        texels += area(a.uv, b.uv, d.uv);
    }
    // Covers triangles with no area on screen, and NaN. Both sums hold doubled areas, which
    // cancels in the ratio: a 200 × 200 texture over a 100 × 100 quad gives sqrt(80000 / 20000) =
    // 2.
    if (!(screen > 0)) return 1;
    texels *= static_cast<double>(c.texture->Width()) * c.texture->Height();
    return static_cast<float>(std::sqrt(texels / screen));
}

void DrawList::Sort() {
    // The sequence number makes the comparison total, so std::sort is stable here.
    std::sort(commands_.begin(), commands_.end(), [](const Command& a, const Command& b) {
        if (a.key.pass != b.key.pass) return a.key.pass < b.key.pass;
        if (a.key.order != b.key.order) return a.key.order < b.key.order;
        if (a.key.depth != b.key.depth) return a.key.depth < b.key.depth;
        return a.sequence < b.sequence;
    });
}

}  // namespace engine
