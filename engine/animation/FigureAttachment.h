#pragma once
// Keeps its object on one part of a figure (a mouth, a hand): after every frame the object
// takes the world position of a point in the part's space and the part's turn about Z, so
// whatever hangs from it (the rope's end, a carried item) moves with the animation.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"

namespace engine {

class Figure;

class FigureAttachment : public Component {
    ENGINE_TYPE(FigureAttachment)
public:
    void Fields(FieldVisitor& v) override;

    Ref<Figure> figure;  // the first figure above the object when unset
    std::string part;
    Vector2 offset;  // in the part's space, figure units
    bool followRotation = true;

    // Moves the object onto the part now (also run after every frame).
    void Follow();
    void OnAfterFrame() override { Follow(); }
};

}  // namespace engine
