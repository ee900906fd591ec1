#pragma once
// The part of an image that a fill amount shows, in the image's normalised coordinates
// (0,0 lower-left, 1,1 upper-right), as a triangle fan around its first point.
//
// Origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 90 sweeps from a
// corner (0 lower-left, 1 upper-left, 2 upper-right, 3 lower-right); radial 180 from the
// middle of an edge (0 bottom, 1 left, 2 top, 3 right); radial 360 around the centre,
// starting towards an edge (0 bottom, 1 right, 2 top, 3 left).

#include <cstdint>
#include <vector>

#include "engine/core/Vector.h"

namespace engine {

enum class FillMethod : int32_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Empty for an amount of 0 or less; the whole square from 1.
void BuildFillFan(FillMethod method, int origin, float amount, bool clockwise,
                  std::vector<Vector2>& fan);

}  // namespace engine
