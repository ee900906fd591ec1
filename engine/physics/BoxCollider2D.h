#pragma once
// A rectangle centred on the collider's offset, turned and scaled with its object.

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
    ENGINE_TYPE(BoxCollider2D)
public:
    void Fields(FieldVisitor& v) override;

    // Width and height in the object's local units.
    Vector2 Size() const { return size_; }
    void SetSize(Vector2 size);

protected:
    void BuildShapes(const ShapeFrame& frame, ColliderShapes& out) const override;

private:
    Vector2 size_{1, 1};
};

}  // namespace engine
