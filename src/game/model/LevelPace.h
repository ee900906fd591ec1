#pragma once
// How briskly a level's path runs go: the dog's head coming back along its body with an
// item, and the runner's run along the drawn path. The baker sets them per level from the
// length of the level's routes, so either takes about two seconds whatever the maze's size;
// the game hands them to the hand when it loads the level.

#include "engine/core/Component.h"

namespace ropemaze {

class LevelPace : public engine::Component {
    ENGINE_TYPE(LevelPace)
public:
    float returnSpeed = 0;  // world units per second; 0 keeps the hand's own
    float runSpeed = 0;     // world units per second; 0 keeps the hand's own

    void Fields(engine::FieldVisitor& v) override {
        Component::Fields(v);
        v("returnSpeed", returnSpeed);
        v("runSpeed", runSpeed);
    }
};

}  // namespace ropemaze
