#include "engine/render/RasterPass.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/render/RasterBands.h"
#include "engine/render/RasterCover.h"
#include "engine/render/Texture.h"

namespace engine {

// An upright textured rectangle in one colour, as the raster's upright copy wants it: where
// it goes (frame pixels, y down), which part of the texture (in [0, 1]) and whether that
// part is mirrored.
struct RasterPass::UprightQuad {
    float x, y, w, h;      // frame pixels, y down
    float u0, v0, u1, v1;  // texture at the left/top and right/bottom edges of dst
    Color32 color;
};

// True when the four vertices are an exact axis-aligned rectangle whose texture runs along
// its sides (u with x, v with y) in one colour: a sprite or an image that is not turned.
bool RasterPass::AsUprightQuad(const DrawVertex* v, float frameHeight, UprightQuad& out) {
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, v[i].position.x);
        x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y);
        y1 = std::max(y1, v[i].position.y);
    }
    if (!(x1 > x0) || !(y1 > y0)) return false;
    float uLeft = 0, uRight = 0, vBottom = 0, vTop = 0;
    int corners = 0;
    for (int i = 0; i < 4; ++i) {
        const DrawVertex& c = v[i];
        if (c.color != v[0].color) return false;
        const bool left = c.position.x == x0, bottom = c.position.y == y0;
        if (!left && c.position.x != x1) return false;
        if (!bottom && c.position.y != y1) return false;
        corners |= 1 << ((left ? 0 : 1) + (bottom ? 0 : 2));
        (left ? uLeft : uRight) = c.uv.x;
        (bottom ? vBottom : vTop) = c.uv.y;
    }
    if (corners != 0xF) return false;
    // Every corner must agree with its side's texture coordinate.
    for (int i = 0; i < 4; ++i) {
        const DrawVertex& c = v[i];
        if (c.uv.x != (c.position.x == x0 ? uLeft : uRight)) return false;
        if (c.uv.y != (c.position.y == y0 ? vBottom : vTop)) return false;
    }
    out.x = x0;
    out.y = frameHeight - y1;
    out.w = x1 - x0;
    out.h = y1 - y0;
    out.u0 = uLeft;
    out.u1 = uRight;
    out.v0 = vTop;
    out.v1 = vBottom;
    out.color = v[0].color;
    return true;
}

RasterPass::RasterPass() {
    SetBands(RasterBands::ForThisMachine());
}

RasterPass::~RasterPass() = default;

void RasterPass::SetBands(int bands) {
    bands = std::max(bands, 1);
    if (bands_ && bands_->Count() == bands) return;
    bands_ = std::make_unique<RasterBands>(bands);
    rasters_.resize(static_cast<size_t>(bands));
    Resize(width_, height_);
}

int RasterPass::Bands() const {
    return bands_->Count();
}

void RasterPass::Resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
    for (SoftwareRaster& r : rasters_) r.Target(pixels_.data(), width_, height_);
    history_.Forget();
}

void RasterPass::SetRedrawChangesOnly(bool on) {
    changesOnly_ = on;
    if (!on) history_.Forget();
}

void RasterPass::Begin(Color32 background) {
    fillPending_ = true;
    drawnThisFrame_ = false;
    background_ = background;
}

void RasterPass::Finish() {
    if (!fillPending_) return;
    // Nothing was drawn this frame: the fill alone, and the next frame starts afresh.
    ops_.clear();
    history_.BeginFrame();
    AddFill();
    history_.Forget();
    damage_.Reset(width_, height_);
    damage_.MarkAll();
    playedBands_ = Bands();
    bands_->Run([this](int band) { Play(band); });
}

void RasterPass::Draw(const DrawList& list) {
    history_.BeginFrame();
    Record(list);
    stretched_.EndFrame();
    damage_.Reset(width_, height_);
    if (drawnThisFrame_ || !changesOnly_) {
        // A second list drawn over the first: the frame is no longer one list's drawing.
        damage_.MarkAll();
        history_.Forget();
    } else {
        history_.Compare(damage_);
    }
    drawnThisFrame_ = true;
    damage_.Finish();
    lastRedrawn_ = damage_.Pixels();
    if (ops_.empty() || damage_.None()) return;
    if (!damage_.All()) KeepDamagedTriangles();
    // A few changed places are drawn sooner on this thread than by waking the others.
    const int64_t frame = int64_t{width_} * height_;
    playedBands_ = lastRedrawn_ * 8 < frame ? 1 : Bands();
    if (playedBands_ == 1)
        Play(0);
    else
        bands_->Run([this](int band) { Play(band); });
}

void RasterPass::KeepDamagedTriangles() {
    // Long strips (the rope) cross most of the frame but change in few places: their
    // triangles outside the damage are left out once here rather than by every band.
    damagedIndices_.clear();
    culled_.clear();
    for (size_t i = 0; i < ops_.size(); ++i) {
        const Op& op = ops_[i];
        if (op.kind != Op::Kind::Triangles || !damage_.Touches(op.bounds)) continue;
        const size_t first = damagedIndices_.size();
        // Neighbouring triangles of a strip lie together: a run of them outside the damage
        // is left out at once.
        constexpr uint32_t kRun = 16 * 3;
        for (uint32_t run = 0; run + 2 < op.indexCount; run += kRun) {
            const uint32_t end = std::min(run + kRun, op.indexCount - op.indexCount % 3);
            VertexBox around;
            for (uint32_t k = run; k < end; ++k) around.Add(op.vertices[op.indices[k]].position);
            if (!damage_.Touches(around.Pixels(height_))) continue;
            for (uint32_t t = run; t < end; t += 3) {
                VertexBox box;
                for (uint32_t k = 0; k < 3; ++k) box.Add(op.vertices[op.indices[t + k]].position);
                if (damage_.Touches(box.Pixels(height_)))
                    damagedIndices_.insert(damagedIndices_.end(), op.indices + t,
                                           op.indices + t + 3);
            }
        }
        culled_.push_back({i, first, damagedIndices_.size() - first});
    }
    for (const Culled& c : culled_) {
        ops_[c.op].indices = damagedIndices_.data() + c.first;
        ops_[c.op].indexCount = static_cast<uint32_t>(c.count);
    }
}

void RasterPass::MakeUpright(const UprightQuad& q, Op& op) {
    const int tw = op.image.width, th = op.image.height;
    op.kind = Op::Kind::Upright;
    op.src = {static_cast<int>(std::lround(std::min(q.u0, q.u1) * tw)),
              static_cast<int>(std::lround(std::min(q.v0, q.v1) * th)),
              static_cast<int>(std::lround(std::max(q.u0, q.u1) * tw)),
              static_cast<int>(std::lround(std::max(q.v0, q.v1) * th))};
    // A span of no texels (the middle of a panel sliced with its borders meeting) stretches
    // the one texel it falls on, the one a triangle would sample there.
    auto oneTexel = [](int& from, int& to, float at, int size) {
        if (to > from) return;
        from = std::clamp(static_cast<int>(at * static_cast<float>(size)), 0, size - 1);
        to = from + 1;
    };
    oneTexel(op.src.x0, op.src.x1, std::min(q.u0, q.u1), tw);
    oneTexel(op.src.y0, op.src.y1, std::min(q.v0, q.v1), th);
    // The pixels whose centres it covers, as for triangles.
    auto firstPixel = [](float from) {
        return static_cast<int>(std::ceil(std::clamp(from, -1e7f, 1e7f) - 0.5f));
    };
    op.dst = {firstPixel(q.x), firstPixel(q.y), firstPixel(q.x + q.w), firstPixel(q.y + q.h)};
    op.flipX = q.u0 > q.u1;
    op.flipY = q.v0 > q.v1;
    op.color = q.color;
}

bool RasterPass::UprightPieces(const Op& whole) {
    if (!whole.textured || whole.kind != Op::Kind::Triangles || whole.indexCount < 12 ||
        whole.indexCount % 6 != 0)
        return false;
    pieces_.clear();
    const auto h = static_cast<float>(height_);
    for (uint32_t i = 0; i < whole.indexCount; i += 6) {
        // Two triangles a-b-c and a-c-d, as a quad is added, split along the diagonal a-c.
        const int32_t* t = whole.indices + i;
        if (t[3] != t[0] || t[4] != t[2]) return false;
        const DrawVertex corners[4] = {whole.vertices[t[0]], whole.vertices[t[1]],
                                       whole.vertices[t[2]], whole.vertices[t[5]]};
        const Vector2 a = corners[0].position, b = corners[1].position;
        const Vector2 c = corners[2].position, d = corners[3].position;
        // A piece of no width or height (a slice with no border) draws nothing.
        if ((a.x == b.x && b.x == c.x && c.x == d.x) || (a.y == b.y && b.y == c.y && c.y == d.y))
            continue;
        UprightQuad q;
        if (a.x == c.x || a.y == c.y || !AsUprightQuad(corners, h, q)) return false;
        Op piece = whole;
        MakeUpright(q, piece);
        pieces_.push_back(piece);
    }
    return true;
}

bool RasterPass::Prepare(const DrawList& list, const DrawList::Command& c, Op& op) const {
    op = Op{};
    const auto h = static_cast<float>(height_);
    if (c.texture) {
        op.image = c.texture->RasterLevel(c.texture->LevelFor(list.TexelsPerPixel(c)));
        if (!op.image.texels) return false;  // no pixels: skip rather than draw white
        op.textured = true;
    }
    if (c.clip >= 0) {
        const ClipRect& r = list.Clips()[static_cast<size_t>(c.clip)];
        const auto top = static_cast<int>(h - (r.y + r.height));
        op.clipped = true;
        op.clip = {static_cast<int>(r.x), top, static_cast<int>(r.x + r.width),
                   top + static_cast<int>(r.height)};
    }
    const DrawVertex* verts = &list.Vertices()[c.firstVertex];
    UprightQuad q;
    if (op.textured && c.vertexCount == 4 && c.indexCount == 6 && AsUprightQuad(verts, h, q)) {
        MakeUpright(q, op);
    } else {
        op.vertices = verts;
        op.indices = &list.Indices()[c.firstIndex];
        op.indexCount = c.indexCount;
        op.vertexCount = c.vertexCount;
        op.filter = c.filter;
    }
    return true;
}

bool RasterPass::HidesFrame(const Op& op) const {
    if (op.clipped && !raster::CoversFrame(op.clip, width_, height_)) return false;
    if (op.textured && !op.image.opaque) return false;
    if (op.kind == Op::Kind::Upright)
        return op.color.a == 255 && raster::CoversFrame(op.dst, width_, height_);
    return raster::OpaqueQuadCoversFrame(op.vertices, op.vertexCount, op.indices, op.indexCount,
                                         width_, height_);
}

size_t RasterPass::FindFrameCover(const DrawList& list, Op& cover) const {
    const auto& commands = list.Commands();
    const auto& verts = list.Vertices();
    for (size_t i = commands.size(); i-- > 0;) {
        const DrawList::Command& c = commands[i];
        // Only four opaque corners round the frame can hide it; most commands stop here,
        // before their picture is looked up.
        if (c.vertexCount != 4) continue;
        bool opaque = true;
        for (uint32_t k = 0; k < 4; ++k) opaque = opaque && verts[c.firstVertex + k].color.a == 255;
        if (opaque && Prepare(list, c, cover) && HidesFrame(cover)) return i;
    }
    return commands.size();
}

RasterRect RasterPass::Bounds(const Op& op) const {
    RasterRect b{0, 0, width_, height_};
    if (op.kind == Op::Kind::Upright) {
        b = op.dst;
    } else if (op.kind == Op::Kind::Triangles) {
        VertexBox box;
        for (uint32_t i = 0; i < op.vertexCount; ++i) box.Add(op.vertices[i].position);
        b = box.Pixels(height_);
    }
    if (op.clipped)
        b = {std::max(b.x0, op.clip.x0), std::max(b.y0, op.clip.y0), std::min(b.x1, op.clip.x1),
             std::min(b.y1, op.clip.y1)};
    return {std::max(b.x0, 0), std::max(b.y0, 0), std::min(b.x1, width_), std::min(b.y1, height_)};
}

void RasterPass::Add(Op op) {
    op.bounds = Bounds(op);
    // Noted as it names its picture, before a kept stretch stands in for it: both draw the
    // same pixels.
    history_.Note(op);
    if (op.kind == Op::Kind::Upright) {
        const int w = op.dst.x1 - op.dst.x0, ht = op.dst.y1 - op.dst.y0;
        if (w != op.src.x1 - op.src.x0 || ht != op.src.y1 - op.src.y0) {
            if (const RasterImage* kept =
                    stretched_.Find(op.image, op.src, w, ht, op.flipX, op.flipY)) {
                op.image = *kept;
                op.src = {0, 0, w, ht};
                op.flipX = op.flipY = false;
            }
        }
    }
    ops_.push_back(op);
}

void RasterPass::Record(const DrawList& list) {
    ops_.clear();
    lastCommands_ = 0;
    const auto& commands = list.Commands();
    // Whatever is sorted beneath the last opaque cover of the whole frame cannot show, and
    // neither can the background: drawing starts at the cover.
    Op op;
    size_t next = FindFrameCover(list, op);
    if (next < commands.size()) {
        fillPending_ = false;
        Add(op);
        ++lastCommands_;
        ++next;
    } else {
        next = 0;
    }
    for (; next < commands.size(); ++next) {
        if (!Prepare(list, commands[next], op)) continue;
        if (fillPending_) AddFill();
        // A picture made of upright pieces (a sliced panel) is drawn piece by piece by rows.
        if (UprightPieces(op))
            for (const Op& piece : pieces_) Add(piece);
        else
            Add(op);
        ++lastCommands_;
    }
    // Nothing to draw: the frame is the background alone.
    if (fillPending_) AddFill();
}

void RasterPass::AddFill() {
    Op fill;
    fill.kind = Op::Kind::Fill;
    fill.color = background_;
    Add(fill);
    fillPending_ = false;
}

void RasterPass::Play(int band) {
    SoftwareRaster& r = rasters_[static_cast<size_t>(band)];
    const int count = playedBands_;
    r.SetRows(height_ * band / count, height_ * (band + 1) / count);
    const bool part = !damage_.All();
    r.SetDamage(part ? &damage_ : nullptr);
    for (const Op& op : ops_) {
        if (part && !damage_.Touches(op.bounds)) continue;
        if (op.clipped)
            r.SetClip(op.clip);
        else
            r.ClearClip();
        switch (op.kind) {
            case Op::Kind::Fill:
                r.Fill(op.color);
                break;
            case Op::Kind::Triangles:
                r.DrawTriangles(op.textured ? &op.image : nullptr, op.vertices, op.indices,
                                op.indexCount, op.filter);
                break;
            case Op::Kind::Upright:
                r.DrawUpright(op.image, op.src, op.dst, op.flipX, op.flipY, op.color);
                break;
        }
    }
    r.ClearClip();
    r.SetDamage(nullptr);
}

}  // namespace engine
