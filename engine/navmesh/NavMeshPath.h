#pragma once
// The result of a path query: the corners a walker turns at, from the start point to the
// end point (both snapped onto the mesh), in world coordinates.

#include <vector>

#include "engine/core/Vector.h"

namespace engine {

enum class NavMeshPathStatus {
    PathComplete = 0,  // reaches the target
    PathPartial = 1,   // the target is cut off; ends at the nearest reachable point
    PathInvalid = 2,   // no path (start or target off the mesh)
};

class NavMeshPath {
public:
    const std::vector<Vector3>& Corners() const { return corners_; }
    NavMeshPathStatus Status() const { return status_; }
    // Sum of the distances between consecutive corners; 0 with fewer than two.
    float Length() const {
        float total = 0;
        for (size_t i = 1; i < corners_.size(); ++i)
            total += Vector3::Distance(corners_[i - 1], corners_[i]);
        return total;
    }
    void Clear() {
        corners_.clear();
        status_ = NavMeshPathStatus::PathInvalid;
    }

private:
    friend class NavMesh;
    std::vector<Vector3> corners_;
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
};

}  // namespace engine
