#pragma once
// The dog's body is soft: where the rope turns a corner, the drawn line bends round it like a
// body would instead of folding into a pointed miter. A corner is rounded about as tightly as
// half the body's width, and a turn back on itself (the start pose beside the dog, a dead
// end) over about one body width each side. Only the drawing is rounded; the rope's way
// points, its length and its collider keep the path the hand really took.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Vector.h"

namespace ropemaze {

// Bends that turn the direction by less than this many degrees are drawn as recorded: their
// miters are as good as round, and a rope of thousands of points is mostly such bends.
inline constexpr float kGentlestRoundedBend = 20;

// Writes `points` to `out` with every bend of at least kGentlestRoundedBend replaced by a
// curve of about `radius` (half the body's width): it leaves the bend's point
// radius × tan(turn / 2) before it, but never farther than twice the radius, and rejoins the
// rope as far after it (less on short segments, so neighbouring bends never overlap). The
// end points are kept as they are; `out` is reused, so a rope redrawn every frame does not
// allocate.
void RoundBends(std::span<const engine::Vector3> points, float radius,
                std::vector<engine::Vector3>& out);

// The same rounding kept from frame to frame for a rope that changes at its ends: the hand's
// end as it is dragged, the anchor's as the collar it is tied to moves. Way points come hand
// first; the rounded line is kept anchor first, and only the bends next to changed points
// are worked out again.
class RoundedRope {
public:
    // Which points of Points() are as they were after an Update: [from, until). With nothing
    // kept (until 0), `from` still counts the points the changed anchor's end gives.
    struct Kept {
        size_t from = 0, until = 0;
    };
    // Rounds `handFirst` into Points(), anchor first. Counted from the anchor, the way points
    // [changedAtAnchor, unchangedAtAnchor) must be those of the last call; with the same
    // radius their rounding is kept, all but the bends next to a changed point.
    Kept Update(std::span<const engine::Vector3> handFirst, size_t changedAtAnchor,
                size_t unchangedAtAnchor, float radius);
    const std::vector<engine::Vector3>& Points() const { return out_; }

private:
    std::vector<engine::Vector3> out_;
    std::vector<uint32_t> outStart_;  // per way point, anchor first: where its rounding starts
    std::vector<engine::Vector3> headOut_;  // scratch: the anchor's end rounded again
    std::vector<uint32_t> headStart_;
    float radius_ = -1;
};

}  // namespace ropemaze
