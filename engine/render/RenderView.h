#pragma once
// How world points land on the frame: the camera's orthographic view along its +Z, in
// screen pixels (origin bottom-left, y up). Depth is the distance in front of the camera.

#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector.h"

namespace engine {

class Camera;

struct RenderView {
    Matrix4x4 worldToScreen;
    int width = 1080, height = 1920;  // frame pixels
    float pixelsPerUnit = 192;        // screen pixels per world unit (vertically)

    // The view of a camera over the current Screen size.
    static RenderView FromCamera(const Camera& camera);
    // An unrotated camera at `position` showing 2 × orthographicSize units of height.
    static RenderView Orthographic(Vector3 position, float orthographicSize, int width, int height);

    Vector2 WorldToScreen(Vector3 world) const {
        Vector3 s = worldToScreen.MultiplyPoint(world);
        return {s.x, s.y};
    }
    float Depth(Vector3 world) const { return worldToScreen.MultiplyPoint(world).z; }
};

}  // namespace engine
