#pragma once
// The rectangle of a UI element, laid out inside its parent's rectangle.
//
// Anchors are fractions of the parent's rectangle (0,0 lower-left, 1,1 upper-right). When
// both anchors are at one point, `sizeDelta` is the element's size; when they are apart,
// the element stretches with its parent and `sizeDelta` is added to the anchors' span.
// `anchoredPosition` places the pivot relative to the anchors' reference point (the point
// between the two anchors at the pivot's fractions). Sizes and positions are in the parent
// canvas's reference pixels.
//
// The element's place is written into its object's Transform as the local position (x, y;
// z is kept), so world transforms, rotation and local scale work as for any object. Moving
// the Transform directly (setting a local or world position, re-parenting with the world
// kept) is taken as a move of the anchored position the next time the layout is read.

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/ui/UIRect.h"

namespace engine {

class RectTransform : public Component {
    ENGINE_TYPE(RectTransform)
public:
    void Fields(FieldVisitor& v) override;

    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    Vector2 Pivot() const { return pivot_; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    Vector2 AnchoredPosition();
    void SetAnchorMin(Vector2 a);
    void SetAnchorMax(Vector2 a);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 p);
    void SetSizeDelta(Vector2 s);
    void SetAnchoredPosition(Vector2 p);
    // Sets the size along both axes, whatever the anchors (sizeDelta is adjusted).
    void SetSize(Vector2 size);

    // The element's rectangle in its own local space (the pivot is the origin).
    UIRect Rect() const;
    // The parent's rectangle in the parent's local space (empty at the origin without one).
    UIRect ParentRect() const;
    // The rectangle's four corners in world space (UI world space is screen pixels),
    // lower-left, upper-left, upper-right, lower-right.
    void WorldCorners(Vector3 out[4]) const;
    // The local point that projects onto a screen point (the UI's world space is screen
    // pixels). False when the element is seen edge-on or has a zero scale.
    bool ScreenToLocal(Vector2 screen, Vector2& local) const;
    // Whether a screen point falls inside the rectangle.
    bool ContainsScreenPoint(Vector2 screen) const;

    // Writes the pivot's place into the Transform (after taking in any direct move).
    void ApplyLayout();
    // The canvas drives its own rectangle and transform from the screen.
    void SetDrivenByCanvas(bool driven) { drivenByCanvas_ = driven; }
    bool DrivenByCanvas() const { return drivenByCanvas_; }

    // Null when the object has none.
    static RectTransform* Of(const SceneObject& object);

    void OnCreate() override { ApplyLayout(); }

private:
    void TakeInDirectMove();
    Vector2 AnchorReference() const;  // in the parent's local space

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    Vector2 anchoredPosition_;
    bool drivenByCanvas_ = false;
    bool applied_ = false;  // lastApplied_ holds what ApplyLayout wrote
    Vector2 lastApplied_;
};

}  // namespace engine
