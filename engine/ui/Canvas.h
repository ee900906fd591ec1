#pragma once
// The root of a UI tree drawn over the world in screen space. The canvas scales its tree from
// a reference resolution to the screen: with the match rule at 0 the widths agree, at 1 the
// heights, in between the scale is interpolated logarithmically (so 0.5 is the geometric
// mean). Inside the tree, units are reference pixels; world positions of UI objects are
// screen pixels with the origin at the lower-left corner and y up.
//
// Canvases draw in ascending sorting order (equal orders: the one enabled first below); a
// canvas nested inside another draws as part of its parent and is not rescaled.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace engine {

class RectTransform;

class Canvas : public Component {
    ENGINE_TYPE(Canvas)
public:
    void Fields(FieldVisitor& v) override;

    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;  // 0: match width, 1: match height
    int sortingOrder = 0;

    // Screen pixels per reference pixel for the current screen.
    float ScaleFactor() const { return scaleFactor_; }
    static float ScaleFactorFor(Vector2 screen, Vector2 reference, float match);
    // True when no other canvas is above it in the hierarchy.
    bool IsRootCanvas() const;
    RectTransform& Rect() const;

    // Fits the canvas to the current screen size (run every frame by the UI system, and when
    // the canvas is enabled).
    void FitToScreen();

    // Enabled root canvases in draw order (bottom first).
    static std::vector<Canvas*> RootCanvasesInDrawOrder();
    // The canvas an object belongs to (the closest one above it, itself included), or null.
    static Canvas* Of(const SceneObject& object);

    // The platform's screen size in pixels.
    static Vector2 ScreenSize();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float scaleFactor_ = 1;
    uint64_t enableOrder_ = 0;
};

}  // namespace engine
