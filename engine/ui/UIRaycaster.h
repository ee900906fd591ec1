#pragma once
// Which UI elements are under a screen point: every graphic that is a ray-cast target, on an
// active object, whose rectangle holds the point and which no canvas group above hides from
// the ray cast, topmost first (higher canvases first, later siblings over earlier ones,
// children over their parent).

#include <vector>

#include "engine/core/Vector.h"

namespace engine {

class Component;
class Graphic;
class SceneObject;
class UIPointerHandler;

class UIRaycaster {
public:
    static void RaycastAll(Vector2 screenPoint, std::vector<Graphic*>& hits);
    // The topmost hit, or null.
    static Graphic* RaycastTop(Vector2 screenPoint);
    static bool IsPointerOverUI(Vector2 screenPoint) { return RaycastTop(screenPoint) != nullptr; }

    // The enabled pointer handler on the object or nearest above it, or null.
    static Component* HandlerFor(SceneObject& object);
};

}  // namespace engine
