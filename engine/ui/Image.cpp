/*
 * Draws a sprite, or a plain coloured rectangle when there is none, into the canvas. DrawInCanvas
 * picks one of three shapes: a single quad, a nine-part grid that keeps the borders unstretched,
 * or a triangle fan for partial fills. Each is built in the element's local space, mapped through
 * its world matrix to screen pixels and handed to the draw context. DrawRect first shrinks the
 * area when the sprite's aspect must be kept.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Color32.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawContext.h"

namespace engine {

void Image::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("sprite", sprite);
    v("imageType", type);
    v("preserveAspect", preserveAspect);
    v("fillMethod", fillMethod);
    v("fillOrigin", fillOrigin);
    v("fillClockwise", fillClockwise);
    v("fillAmount", fillAmount_);
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

UIRect Image::DrawRect() const {
    const RectTransform* rt = Rect();
    if (!rt) return {};
    UIRect r = rt->Rect();
    const Sprite* s = sprite.Get();
    // Sliced images stretch by design, and a height of zero would break the ratios below.
    if (!preserveAspect || !s || type == Type::Sliced || s->Rect().height <= 0 || r.height <= 0)
        return r;
    float spriteAspect = s->Rect().width / s->Rect().height;
    Vector2 pivot = rt->Pivot();
    // The rectangle is too wide, so the width shrinks and the pivot shares out the spare room. A
    // square sprite in a 200 x 100 area is 100 wide, and a pivot of 0.5 moves it 50 to the right.
    if (r.width / r.height > spriteAspect) {
        float w = r.height * spriteAspect;
        return {r.x + (r.width - w) * pivot.x, r.y, w, r.height};
    }
    float h = r.width / spriteAspect;
    return {r.x, r.y + (r.height - h) * pivot.y, r.width, h};
}

void Image::DrawInCanvas(UIDrawContext& context) {
    const RectTransform* rt = Rect();
    Color c = DrawColor();
    if (!rt || c.a <= 0) return;
    UIRect r = DrawRect();
    const Sprite* s = sprite.Get();
    const Texture* tex = s ? s->GetTexture() : nullptr;
    Vector2 uv0 = s ? s->UvMin() : Vector2{0, 0}, uv1 = s ? s->UvMax() : Vector2{1, 1};
    const Matrix4x4& m = GetTransform().LocalToWorld();
    auto screen = [&](Vector2 local) { return Vector2(m.MultiplyPoint({local.x, local.y, 0})); };

    if (type == Type::Sliced && s) {
        DrawSliced(context, r, c);
        return;
    }
    // A sliced image without a sprite has no borders and also ends up here as a plain quad.
    if (type != Type::Filled) {
        context.AddQuad(tex,
                        {screen(r.Min()), screen({r.x + r.width, r.y}), screen(r.Max()),
                         screen({r.x, r.y + r.height})},
                        uv0, uv1, c);
        return;
    }
    // The fan points are fractions of the rectangle from 0 to 1, so the same point gives both the
    // position and the texture coordinate. The bottom edge takes uv1.y, which turns v upside down
    // against y.
    BuildFillFan(fillMethod, fillOrigin, fillAmount_, fillClockwise, fan_);
    if (fan_.size() < 3) return;
    Color32 k = Color32::From(c);
    std::vector<DrawVertex> vertices;
    std::vector<int32_t> indices;
    for (Vector2 n : fan_)
        vertices.push_back({screen(r.PointAt(n)),
                            k,
                            {uv0.x + (uv1.x - uv0.x) * n.x, uv1.y + (uv0.y - uv1.y) * n.y}});
    // Triangles share point 0: five points give 0-1-2, 0-2-3 and 0-3-4.
    for (int32_t i = 1; i + 1 < static_cast<int32_t>(fan_.size()); ++i)
        indices.insert(indices.end(), {0, i, i + 1});
    context.AddTriangles(tex, vertices, indices);
}

void Image::DrawSliced(UIDrawContext& context, const UIRect& r, Color c) {
    // Needs a sprite; DrawInCanvas checks for one before calling.
    const Sprite& s = *sprite.Get();
    const Texture* tex = s.GetTexture();
    const SpriteBorder& b = s.Border();
    float texW = tex ? static_cast<float>(tex->Width()) : 1,
          texH = tex ? static_cast<float>(tex->Height()) : 1;
    // Borders in reference pixels: a sprite at 100 pixels per unit shows them 1:1.
    float k = 100.0f / s.PixelsPerUnit();
    float l = b.left * k, rr = b.right * k, bo = b.bottom * k, t = b.top * k;
    if (l + rr > r.width && l + rr > 0) {
        // Borders wider than the rectangle shrink in proportion: two of 30 in a width of 40 become
        // 20 each, and the middle column has no width.
        float f = r.width / (l + rr);
        l *= f, rr *= f;
    }
    if (bo + t > r.height && bo + t > 0) {
        float f = r.height / (bo + t);
        bo *= f, t *= f;
    }
    Vector2 uv0 = s.UvMin(), uv1 = s.UvMax();
    float xs[4] = {r.x, r.x + l, r.x + r.width - rr, r.x + r.width};
    float ys[4] = {r.y, r.y + bo, r.y + r.height - t, r.y + r.height};
    // Texture coordinates use the unscaled borders, so a shrunken corner still shows its whole
    // part of the sprite.
    float us[4] = {uv0.x, uv0.x + b.left / texW, uv1.x - b.right / texW, uv1.x};
    float vs[4] = {uv1.y, uv1.y - b.bottom / texH, uv0.y + b.top / texH, uv0.y};
    const Matrix4x4& m = GetTransform().LocalToWorld();
    Color32 col = Color32::From(c);
    std::vector<DrawVertex> vertices;
    std::vector<int32_t> indices;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            vertices.push_back({Vector2(m.MultiplyPoint({xs[x], ys[y], 0})), col, {us[x], vs[y]}});
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            // Vertices run row by row, four to a row. The middle cell starts at 5 and uses corners
            // 5, 6, 10 and 9.
            int32_t i = y * 4 + x;
            indices.insert(indices.end(), {i, i + 1, i + 5, i, i + 5, i + 4});
        }
    context.AddTriangles(tex, vertices, indices);
}

}  // namespace engine
