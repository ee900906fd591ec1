#pragma once
// A value between a minimum and a maximum (0 and 1 by default), shown by stretching a fill
// rectangle and moving a handle along the slider. Pressing or dragging on it sets the value
// from the pointer's place along the handle's (or else the fill's) parent rectangle.

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

class Slider : public Selectable {
    ENGINE_TYPE(Slider)
public:
    enum class Direction : int32_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    void Fields(FieldVisitor& v) override;

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    UIEvent<float> onValueChanged;

    float Value() const { return value_; }
    // Clamps (and rounds when wholeNumbers); raises onValueChanged when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0..1 between minValue and maxValue.
    float NormalizedValue() const;
    void SetNormalizedValue(float n);

    // Places the fill and the handle for the current value.
    void UpdateVisuals();

    void OnUIPointerDown(const UIPointerEvent& e) override;
    void OnUIDrag(const UIPointerEvent& e) override;
    void OnCreate() override { UpdateVisuals(); }

private:
    float Clamp(float v) const;
    void SetFromPointer(Vector2 screen);
    bool Vertical() const {
        return direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    }
    bool Reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }

    float value_ = 0;
};

}  // namespace engine
