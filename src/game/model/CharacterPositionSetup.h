#pragma once
// Where the character and the dog stand beside the maze for one entry side, and how much room
// that takes next to the maze (added to the maze size when the camera is fitted; a maze cell
// is one world unit).

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector.h"
#include "src/game/model/GameEnums.h"

namespace ropemaze {

class CharacterPositionSetup : public engine::Component {
    ENGINE_TYPE(CharacterPositionSetup)
public:
    CellWallOpen EnterFrom = CellWallOpen::Center;
    engine::Ref<engine::SceneObject> tr_dogPos;
    engine::Ref<engine::SceneObject> tr_charPos;
    float WidthAppend = 0;   // extra width beside the maze, in cells
    float HeightAppend = 0;  // extra height beside the maze, in cells

    // --- read from content, used by nothing ----------------------------------------------
    engine::Ref<engine::SceneObject> tr_appendNavmesh;

    void Fields(engine::FieldVisitor& v) override {
        Component::Fields(v);
        v("EnterFrom", EnterFrom);
        v("tr_dogPos", tr_dogPos);
        v("tr_charPos", tr_charPos);
        v("tr_appendNavmesh", tr_appendNavmesh);
        v("WidthAppend", WidthAppend);
        v("HeightAppend", HeightAppend);
    }

    // World positions of the two stands; the setup's own position when one is not set.
    engine::Vector3 DogPosition() const { return WorldPositionOf(tr_dogPos); }
    engine::Vector3 CharacterPosition() const { return WorldPositionOf(tr_charPos); }

private:
    engine::Vector3 WorldPositionOf(const engine::Ref<engine::SceneObject>& ref) const {
        engine::SceneObject* o = ref.Get();
        return (o ? o->GetTransform() : GetTransform()).Position();
    }
};

}  // namespace ropemaze
