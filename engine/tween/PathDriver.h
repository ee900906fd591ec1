#pragma once
// Moves a transform from where it stands through a list of world points along straight
// segments, at constant speed for a linear ease. Point k of the list is reported once when
// the motion reaches it (again after a restart loop).

#include <vector>

#include "engine/core/Vector.h"
#include "engine/tween/TweenDriver.h"

namespace engine {

class Transform;

class PathDriver final : public TweenDriver {
public:
    PathDriver(Transform& transform, std::vector<Vector3> points);

    void Capture() override;
    void Apply(float eased) override;
    std::pair<int, int> TakeReachedPoints() override;

private:
    Transform& transform_;
    std::vector<Vector3> points_;
    std::vector<float> distanceAt_;  // path distance from the start to each point
    Vector3 start_;
    float length_ = 0;
    float lastDistance_ = 0;
    int segment_ = 0;      // segment of the last position: from point segment_-1 to segment_
    int reported_ = 0;     // points [0, reported_) were reported
    int firstUnsent_ = 0;  // points [firstUnsent_, reported_) still to hand out
};

}  // namespace engine
