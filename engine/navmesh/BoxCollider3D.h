#pragma once
// A solid box in three dimensions. The physics world is two-dimensional and never sees it;
// it exists as geometry for the navigation builder (a floor slab under a maze).

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace engine {

class NavMeshGeometry;

class BoxCollider3D : public Component {
    ENGINE_TYPE(BoxCollider3D)
public:
    Vector3 center;                 // in the object's local frame
    Vector3 size = Vector3::One();  // edge lengths, local units (the object's scale applies)

    void Fields(FieldVisitor& v) override {
        Component::Fields(v);
        v("center", center);
        v("size", size);
    }

    // The navigation builder's collector for this type.
    static bool CollectNavMeshSource(const Component& component, NavMeshGeometry& geometry);
};

}  // namespace engine
