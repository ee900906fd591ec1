/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen. World
 * and viewport conversions use the camera's transform and view size, and the screen ones chain
 * these with the frame size from Screen. The paired functions invert each other, so a change to
 * one needs the matching change in the other.
 */
#include "engine/camera/Camera.h"

#include <algorithm>

#include "engine/camera/Screen.h"
#include "engine/core/SceneObject.h"  // Component::GetTransform is defined inline there
#include "engine/core/Transform.h"

namespace engine {

namespace {
// Enabled cameras in enable order. Cameras leave it when disabled, which also happens when
// they are destroyed, so it never holds a dangling camera.
std::vector<Camera*>& EnabledCameras() {
    // Built on first use, so it does not depend on the order in which static objects are
    // initialised.
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

void Camera::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("orthographicSize", orthographicSize_);
    v("backgroundColor", backgroundColor_);
    v("depth", depth_);
    v("isMain", isMain_);
}

Camera* Camera::Main() {
    for (Camera* c : EnabledCameras())
        if (c->isMain_) return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::AllEnabled() {
    return EnabledCameras();
}

void Camera::OnEnable() {
    // A camera that is disabled and enabled again goes to the back, which can change what Main
    // returns.
    EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
    std::erase(EnabledCameras(), this);
}

float Camera::Aspect() const {
    return aspectOverride_ > 0 ? aspectOverride_ : Screen::Aspect();
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform& t = GetTransform();
    // Undoes position, then rotation; the object's scale plays no part. With size 5 and aspect 0.5
    // the view is 5 by 10 units, so a local point (0, 2.5) maps to (0.5, 0.75).
    Vector3 local = t.Rotation().Inverse() * (world - t.Position());
    return {local.x / ViewWidth() + 0.5f, local.y / ViewHeight() + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Transform& t = GetTransform();
    Vector3 local{(viewport.x - 0.5f) * ViewWidth(), (viewport.y - 0.5f) * ViewHeight(),
                  viewport.z};
    return t.Position() + t.Rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) {
    return {viewport.x * static_cast<float>(Screen::Width()),
            viewport.y * static_cast<float>(Screen::Height()), viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) {
    return {screen.x / static_cast<float>(Screen::Width()),
            screen.y / static_cast<float>(Screen::Height()), screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Matrix4x4 Camera::WorldToScreenMatrix() const {
    const Transform& t = GetTransform();
    // Unit scale keeps this in agreement with WorldToViewportPoint.
    Matrix4x4 view = Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::One()).InverseAffine();
    float w = static_cast<float>(Screen::Width());
    float h = static_cast<float>(Screen::Height());
    // On a 1080 by 1920 screen with size 5, one unit is 1920 / 10 = 192 pixels, so local y 2.5
    // lands at 960 + 480 = 1440.
    Matrix4x4 toPixels = Matrix4x4::TRS({w * 0.5f, h * 0.5f, 0}, Quaternion::Identity(),
                                        {w / ViewWidth(), h / ViewHeight(), 1});
    return toPixels * view;
}

}  // namespace engine
