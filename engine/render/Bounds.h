#pragma once
// An axis-aligned box in world space: a renderer's extent.

#include <algorithm>

#include "engine/core/Vector.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size on each axis

    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }

    // The smallest box holding every point of [first, last); empty input gives a zero box.
    template <class It>
    static Bounds Enclosing(It first, It last) {
        if (first == last) return {};
        Vector3 lo = *first, hi = *first;
        for (It it = first; it != last; ++it) {
            Vector3 p = *it;
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
        return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }
};

}  // namespace engine
