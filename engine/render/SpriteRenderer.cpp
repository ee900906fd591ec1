/*
 * Turns a sprite into four world-space corners and queues them as one textured quad. Submit and
 * WorldBounds share WorldCorners, so the bounds follow the drawn shape, flips included; both check
 * for a sprite before calling it.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderView.h"

namespace engine {

void SpriteRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v("sprite", sprite);
    v("color", color);
    v("flipX", flipX);
    v("flipY", flipY);
}

void SpriteRenderer::WorldCorners(Vector3 (&out)[4]) const {
    const Sprite& s = *sprite.Get();
    Vector2 size = s.Size();
    float x0 = -s.Pivot().x * size.x, x1 = x0 + size.x;
    float y0 = -s.Pivot().y * size.y, y1 = y0 + size.y;
    // Negating both ends mirrors about the pivot: -1 to 3 becomes 1 to -3. The corners keep their
    // texture coordinates in Submit, which is what mirrors the picture.
    if (flipX) x0 = -x0, x1 = -x1;
    if (flipY) y0 = -y0, y1 = -y1;
    const Matrix4x4& m = GetTransform().LocalToWorld();
    out[0] = m.MultiplyPoint({x0, y0, 0});
    out[1] = m.MultiplyPoint({x1, y0, 0});
    out[2] = m.MultiplyPoint({x1, y1, 0});
    out[3] = m.MultiplyPoint({x0, y1, 0});
}

void SpriteRenderer::Submit(DrawList& list, const RenderView& view) {
    const Sprite* s = sprite.Get();
    if (!s || color.a <= 0) return;
    Vector3 w[4];
    WorldCorners(w);
    Vector2 uv0 = s->UvMin(), uv1 = s->UvMax();
    Color32 c = Color32::From(color);
    // v runs down the image, so the two bottom corners take uv1.y.
    std::array<DrawVertex, 4> q{{{view.WorldToScreen(w[0]), c, {uv0.x, uv1.y}},
                                 {view.WorldToScreen(w[1]), c, {uv1.x, uv1.y}},
                                 {view.WorldToScreen(w[2]), c, {uv1.x, uv0.y}},
                                 {view.WorldToScreen(w[3]), c, {uv0.x, uv0.y}}}};
    // One depth for the whole quad, taken at the object's origin even when the quad is tilted.
    float depth = -view.Depth(GetTransform().Position());
    list.AddQuad(s->GetTexture(), q, {DrawPass::World, sortingOrder, depth});
}

Bounds SpriteRenderer::WorldBounds() const {
    if (!sprite.Get()) return {GetTransform().Position(), {}};
    Vector3 w[4];
    WorldCorners(w);
    return Bounds::Enclosing(std::begin(w), std::end(w));
}

}  // namespace engine
