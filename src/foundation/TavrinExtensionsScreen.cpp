// Where world objects show on screen, in viewport units or a parent rectangle's units.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/TavrinExtensions.h"

namespace ropemaze {

using engine::Vector3;

// All eight corners are projected because a perspective view can put any of them at the outer
// edge. Depth is ignored, so the box should lie in front of the camera.
engine::UIRect TavrinExtensions::GetViewportRect(const engine::Bounds& bounds,
                                                 const engine::Camera& cam) {
    const Vector3 lo = bounds.Min(), hi = bounds.Max();
    // Opposite infinities make the first corner set all four limits.
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of the corner number picks low or high on one axis: corner 5 is high x, low y,
        // high z.
        Vector3 p{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
        Vector3 v = cam.WorldToViewportPoint(p);
        minX = std::min(minX, v.x);
        minY = std::min(minY, v.y);
        maxX = std::max(maxX, v.x);
        maxY = std::max(maxY, v.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

engine::UIRect TavrinExtensions::CalculateViewportPos(engine::Transform& element,
                                                      const engine::Camera& cam) {
    std::vector<engine::Renderer*> renderers;
    element.Owner().GetComponentsInChildren(renderers, true);
    if (renderers.empty()) {
        Vector3 v = cam.WorldToViewportPoint(element.Position());
        return {v.x, v.y, 0, 0};
    }
    // The result is the smallest rectangle that holds every renderer's rectangle.
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const engine::Renderer* r : renderers) {
        engine::UIRect rect = GetViewportRect(r->WorldBounds(), cam);
        minX = std::min(minX, rect.x);
        minY = std::min(minY, rect.y);
        maxX = std::max(maxX, rect.x + rect.width);
        maxY = std::max(maxY, rect.y + rect.height);
    }
    // x and y change meaning here: GetViewportRect gives the lower-left corner, this gives the
    // centre. Limits 0.2 and 0.6 become centre 0.4 with extent 0.4.
    return {(minX + maxX) / 2, (minY + maxY) / 2, maxX - minX, maxY - minY};
}

engine::UIRect TavrinExtensions::CalculateAnchorPos(engine::Transform& element,
                                                    const engine::Camera& cam,
                                                    engine::RectTransform& rctParent) {
    const engine::UIRect v = CalculateViewportPos(element, cam);
    // Only the parent's size is used, so the result fits when the parent covers the whole
    // viewport: x 0.5 in a parent 1080 wide gives 540. x and y remain the centre of the element.
    const engine::UIRect parent = rctParent.Rect();
    return {v.x * parent.width, v.y * parent.height, v.width * parent.width,
            v.height * parent.height};
}

}  // namespace ropemaze
