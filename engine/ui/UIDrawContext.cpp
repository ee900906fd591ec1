/*
 * Turns a coloured, textured rectangle into four vertices for the draw list, under the context's
 * key.
 */
#include "engine/ui/UIDrawContext.h"

#include "engine/render/Color32.h"

namespace engine {

void UIDrawContext::AddQuad(const Texture* texture, const std::array<Vector2, 4>& c, Vector2 uv0,
                            Vector2 uv1, Color color) {
    if (color.a <= 0) return;
    Color32 k = Color32::From(color);
    // Corners start at the lower left but uv0 is the top left, so the lower two take uv1.y.
    std::array<DrawVertex, 4> q{{{c[0], k, {uv0.x, uv1.y}},
                                 {c[1], k, {uv1.x, uv1.y}},
                                 {c[2], k, {uv1.x, uv0.y}},
                                 {c[3], k, {uv0.x, uv0.y}}}};
    list_.AddQuad(texture, q, key_);
}

}  // namespace engine
