#pragma once
// The dog's body is soft: where the rope turns back on itself more sharply than a body can
// fold (the start pose beside the dog, a turn back in a dead end), the drawn line gets a
// rounded bend instead of a long pointed miter. Only the drawing is rounded; the rope's way
// points, its length and its collider keep the path the hand really took.

#include <span>
#include <vector>

#include "engine/core/Vector.h"

namespace ropemaze {

// Bends that turn the direction by more than this many degrees (at least 90) are rounded.
inline constexpr float kSharpestDrawnBend = 100;

// Writes `points` to `out` with every sharp bend replaced by a curve that leaves the bend's
// point `tangentLength` before it and rejoins `tangentLength` after it (less on short
// segments, so neighbouring bends never overlap). The end points are kept as they are;
// `out` is reused, so a rope redrawn every frame does not allocate.
void RoundSharpBends(std::span<const engine::Vector3> points, float tangentLength,
                     std::vector<engine::Vector3>& out);

}  // namespace ropemaze
