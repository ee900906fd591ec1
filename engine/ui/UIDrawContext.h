#pragma once
// What a canvas element draws into: the frame's draw list, keyed for the overlay pass at the
// canvas's sorting order, in submission (hierarchy) order. Points are screen pixels, which
// is what UI world space is.

#include <array>
#include <span>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/render/DrawList.h"

namespace engine {

class Texture;

class UIDrawContext {
public:
    UIDrawContext(DrawList& list, int32_t canvasOrder)
        : list_(list), key_{DrawPass::Overlay, canvasOrder, 0} {}

    DrawList& List() { return list_; }
    const DrawKey& Key() const { return key_; }

    // A quad from its corners lower-left, lower-right, upper-right, upper-left, showing the
    // texture between uvTopLeft and uvBottomRight (null texture: plain colour).
    void AddQuad(const Texture* texture, const std::array<Vector2, 4>& corners, Vector2 uvTopLeft,
                 Vector2 uvBottomRight, Color color);
    void AddTriangles(const Texture* texture, std::span<const DrawVertex> vertices,
                      std::span<const int32_t> indices) {
        list_.AddTriangles(texture, vertices, indices, key_);
    }

private:
    DrawList& list_;
    DrawKey key_;
};

}  // namespace engine
