#pragma once
// A pair of whole numbers (grid sizes, cell coordinates). In content: { "x": 5, "y": 8 }.

#include <cstdint>

#include "engine/core/FieldVisitor.h"

namespace ropemaze {

struct Vector2Int {
    int32_t x = 0;
    int32_t y = 0;

    void Fields(engine::FieldVisitor& v) {
        v("x", x);
        v("y", y);
    }
    constexpr bool operator==(const Vector2Int&) const = default;
};

}  // namespace ropemaze
