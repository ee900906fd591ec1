#pragma once
// Controls a whole UI subtree at once: its opacity, whether its widgets react, and whether it
// catches the pointer at all. Groups nest: alphas multiply, and any group above an element
// that is not interactable (or does not block) switches that off for the element.

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
    ENGINE_TYPE(CanvasGroup)
public:
    void Fields(FieldVisitor& v) override;

    float alpha = 1;             // 0..1, multiplies every colour drawn below
    bool interactable = true;    // false: buttons, toggles and sliders below ignore the pointer
    bool blocksRaycasts = true;  // false: the subtree is invisible to the UI ray cast

    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }

    // The combined values of every enabled group on the object and above it.
    static float AlphaOf(const SceneObject& object);
    static bool InteractableOf(const SceneObject& object);
    static bool BlocksRaycastsOf(const SceneObject& object);
};

}  // namespace engine
