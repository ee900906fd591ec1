/*
 * Builds the matrix and scale that take world points to frame pixels, either from a live camera
 * and the Screen size or from plain numbers.
 */
#include "engine/render/RenderView.h"

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"

namespace engine {

RenderView RenderView::FromCamera(const Camera& camera) {
    RenderView v;
    const Vector2 shift = camera.DrawOffset();
    v.worldToScreen = camera.WorldToScreenMatrix();
    // Multiplied on the left, the shift applies after projection and so is in screen pixels,
    // whatever the zoom.
    if (shift.x != 0 || shift.y != 0)
        v.worldToScreen =
            Matrix4x4::TRS({shift.x, shift.y, 0}, Quaternion::Identity(), Vector3::One()) *
            v.worldToScreen;
    v.width = Screen::Width();
    v.height = Screen::Height();
    v.pixelsPerUnit = static_cast<float>(v.height) / camera.ViewHeight();
    return v;
}

RenderView RenderView::Orthographic(Vector3 position, float orthographicSize, int width,
                                    int height) {
    RenderView v;
    v.width = width;
    v.height = height;
    // The size is half the visible height: 1920 pixels at size 5 give 1920 / 10 = 192 pixels per
    // unit.
    v.pixelsPerUnit = static_cast<float>(height) / (2.0f * orthographicSize);
    Matrix4x4 toPixels = Matrix4x4::TRS({width * 0.5f, height * 0.5f, 0}, Quaternion::Identity(),
                                        {v.pixelsPerUnit, v.pixelsPerUnit, 1});
    Matrix4x4 view =
        Matrix4x4::TRS(position, Quaternion::Identity(), Vector3::One()).InverseAffine();
    v.worldToScreen = toPixels * view;
    return v;
}

}  // namespace engine
