#pragma once
// An axis-aligned rectangle: lower-left corner and size, in the units of the space it lives in
// (a rectangle transform's local space, or screen pixels).

#include "engine/core/Vector.h"

namespace engine {

struct UIRect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // The point at normalised coordinates (0,0 lower-left, 1,1 upper-right).
    constexpr Vector2 PointAt(Vector2 n) const { return {x + width * n.x, y + height * n.y}; }
    // Edges included, so adjacent rectangles both claim their shared border.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool operator==(const UIRect&) const = default;
};

}  // namespace engine
