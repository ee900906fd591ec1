#pragma once
// Base of the visible UI elements (images, texts): a colour, whether the element catches the
// pointer, and the tint a button or toggle lays over it to show its state.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/CanvasDrawable.h"
#include "engine/ui/UIRect.h"

namespace engine {

class RectTransform;

class Graphic : public Component, public CanvasDrawable {
public:
    void Fields(FieldVisitor& v) override;

    Color color = Color::White();
    bool raycastTarget = true;  // false: the ray cast looks through this element

    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }

    // Set by a button, toggle or slider to show pressed or disabled; white by default.
    Color Tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    // Colour after the tint and the alpha of every canvas group above.
    Color DrawColor() const;

    // Null when the object has no RectTransform.
    RectTransform* Rect() const;
    // Whether a screen point is over this element (its rectangle by default).
    virtual bool HitTest(Vector2 screenPoint) const;

private:
    Color tint_ = Color::White();
};

}  // namespace engine
