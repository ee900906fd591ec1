#pragma once
// An orthographic camera looking along its object's +Z axis. It maps between three spaces:
//  - world: scene units;
//  - viewport: (0, 0) at the lower-left corner of the view, (1, 1) at the upper right;
//  - screen: pixels of the frame (Screen), origin lower-left, y up.
// In every mapping z is the distance in front of the camera along its forward axis, so a
// screen point with z 0 maps to the camera's own plane.

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector.h"

namespace engine {

class Camera final : public Component {
    ENGINE_TYPE(Camera)
public:
    void Fields(FieldVisitor& v) override;

    // The first enabled camera marked as main, in the order they were enabled; null when
    // there is none.
    static Camera* Main();
    // Every enabled camera, in the order they were enabled.
    static const std::vector<Camera*>& AllEnabled();

    // Half the visible height, in world units.
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    // Width over height: the screen's unless set explicitly.
    float Aspect() const;
    void SetAspect(float aspect) { aspectOverride_ = aspect; }
    void ResetAspect() { aspectOverride_ = 0; }
    // Visible width and height in world units.
    float ViewWidth() const { return 2 * orthographicSize_ * Aspect(); }
    float ViewHeight() const { return 2 * orthographicSize_; }

    Color BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color c) { backgroundColor_ = c; }
    // Drawing order among cameras: lower depth draws first.
    int Depth() const { return depth_; }
    void SetDepth(int depth) { depth_ = depth; }
    bool IsMain() const { return isMain_; }
    void SetMain(bool isMain) { isMain_ = isMain; }

    // Shifts only the drawn picture by this many screen pixels (a camera shake); the point
    // mappings below, and so input, are unaffected.
    Vector2 DrawOffset() const { return drawOffset_; }
    void SetDrawOffset(Vector2 pixels) { drawOffset_ = pixels; }

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    static Vector3 ViewportToScreenPoint(Vector3 viewport);
    static Vector3 ScreenToViewportPoint(Vector3 screen);
    // World to screen pixels as one matrix (z becomes the distance in front of the camera).
    Matrix4x4 WorldToScreenMatrix() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float orthographicSize_ = 5;
    float aspectOverride_ = 0;  // <= 0: follow the screen
    Color backgroundColor_ = Color::Bytes(49, 77, 121);
    Vector2 drawOffset_{0, 0};
    int32_t depth_ = 0;
    bool isMain_ = true;
};

}  // namespace engine
