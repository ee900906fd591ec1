#pragma once
// An open polyline (two-sided). Points may be replaced at any time, also by an empty list;
// points closer than 0.005 units to the previous kept one are dropped, and fewer than two
// remaining points make a collider that touches nothing.

#include <span>
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D final : public Collider2D {
    ENGINE_TYPE(EdgeCollider2D)
public:
    static constexpr float kMinPointSpacing = 0.005f;

    void Fields(FieldVisitor& v) override;

    // In the object's local space, as given (before spacing is applied); the collider's
    // offset is added to every point.
    const std::vector<Vector2>& Points() const { return points_; }
    size_t PointCount() const { return points_.size(); }
    void SetPoints(std::span<const Vector2> points);
    // Segments in the world after spacing, for tests and tools.
    size_t EdgeCount();

protected:
    void BuildShapes(const ShapeFrame& frame, ColliderShapes& out) const override;

private:
    std::vector<Vector2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace engine
