/*
 * Turns the y-up box round the added vertices into padded y-down frame pixels.
 */
#include "engine/render/RasterOp.h"

#include <climits>

namespace engine {

RasterRect VertexBox::Pixels(int height) const {
    // Tested first: casting NaN or huge floats to int is undefined.
    if (far_) return {INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2};
    if (x0_ > x1_) return {};
    const auto h = static_cast<float>(height);
    // Flipping y swaps the ends: y1_ gives the top row.
    return {static_cast<int>(std::floor(x0_)) - 1, static_cast<int>(std::floor(h - y1_)) - 1,
            static_cast<int>(std::floor(x1_)) + 2, static_cast<int>(std::floor(h - y0_)) + 2};
}

}  // namespace engine
