#pragma once
// A circle around the collider's offset.

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
    ENGINE_TYPE(CircleCollider2D)
public:
    void Fields(FieldVisitor& v) override;

    // In the object's local units (the world radius grows with its scale).
    float Radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void BuildShapes(const ShapeFrame& frame, ColliderShapes& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
