#pragma once
// One maze cell: its four wall objects. A wall is opened by deactivating its object, which
// takes its collider out of the physics world and out of the navigation mesh's next build.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace ropemaze {

class CellScript : public engine::Component {
    ENGINE_TYPE(CellScript)
public:
    engine::Ref<engine::SceneObject> wallL;  // wall 1
    engine::Ref<engine::SceneObject> wallR;  // wall 2
    engine::Ref<engine::SceneObject> wallU;  // wall 3
    engine::Ref<engine::SceneObject> wallD;  // wall 4

    void Fields(engine::FieldVisitor& v) override {
        Component::Fields(v);
        v("wallL", wallL);
        v("wallR", wallR);
        v("wallU", wallU);
        v("wallD", wallD);
    }
};

}  // namespace ropemaze
