/*
 * Converts eased progress into a distance along a polyline and places the transform there. Capture
 * must run before Apply, because it records the start position and the running distances that
 * Apply searches. Apply also advances the count of reached points, which TakeReachedPoints then
 * hands out as a range. The transform is held by reference and must outlive the driver.
 */
#include "engine/tween/PathDriver.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

PathDriver::PathDriver(Transform& transform, std::vector<Vector3> points)
    : transform_(transform), points_(std::move(points)) {
    distanceAt_.resize(points_.size());
}

void PathDriver::Capture() {
    start_ = transform_.Position();
    Vector3 previous = start_;
    float total = 0;
    // Distances are cumulative and never decrease: legs of 4 and 6 give 4 and 10.
    for (size_t i = 0; i < points_.size(); ++i) {
        total += Vector3::Distance(previous, points_[i]);
        distanceAt_[i] = total;
        previous = points_[i];
    }
    length_ = total;
}

void PathDriver::Apply(float eased) {
    if (points_.empty()) return;
    const int count = static_cast<int>(points_.size());
    float d = eased * length_;

    if (d < lastDistance_) {
        // Moving back (a new loop or a yo-yo): points behind us may be reached again.
        int behind = 0;
        while (behind < count && distanceAt_[behind] < d) ++behind;
        reported_ = behind;
        firstUnsent_ = std::min(firstUnsent_, reported_);
        // The segment search below only walks forward, so it has to restart from the first segment
        // after a move back.
        segment_ = 0;
    }
    lastDistance_ = d;

    // Tolerance in world units so a point lying exactly at the end of the motion is reached.
    const float slack = 1e-5f * (1 + length_);
    while (reported_ < count && distanceAt_[reported_] <= d + slack) ++reported_;

    Vector3 position;
    if (eased >= 1) {
        position = points_.back();
    } else if (eased <= 0) {
        position = start_;
    } else {
        while (segment_ < count - 1 && distanceAt_[segment_] < d) ++segment_;
        Vector3 from = segment_ == 0 ? start_ : points_[segment_ - 1];
        float fromDistance = segment_ == 0 ? 0 : distanceAt_[segment_ - 1];
        float span = distanceAt_[segment_] - fromDistance;
        if (d > distanceAt_[segment_]) {  // overshoot past the last point (back eases)
            position = points_.back() + (points_.back() - from).Normalized() * (d - length_);
        } else {
            // With points at distances 4 and 10, d = 7 gives (7 - 4) / 6 = 0.5. Coincident points
            // have no span, so t = 1 avoids dividing by zero.
            float t = span > 0 ? (d - fromDistance) / span : 1;
            position = Vector3::Lerp(from, points_[segment_], t);
        }
    }
    transform_.SetPosition(position);
}

std::pair<int, int> PathDriver::TakeReachedPoints() {
    std::pair<int, int> range{firstUnsent_, reported_};
    // Emptying the range here keeps a second call from handing out the same points.
    firstUnsent_ = reported_;
    return range;
}

}  // namespace engine
