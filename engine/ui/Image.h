#pragma once
// A picture filling its rectangle: a sprite (plain white without one) tinted by its colour.
// Simple images stretch the sprite over the rectangle (or fit it, keeping its aspect, when
// preserveAspect is set); sliced images keep the sprite's border at its size and stretch the
// middle; filled images show only the part a fill amount uncovers (see ImageFill).

#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageFill.h"

namespace engine {

class Image : public Graphic {
    ENGINE_TYPE(Image)
public:
    enum class Type : int32_t { Simple, Sliced, Filled };

    void Fields(FieldVisitor& v) override;

    AssetRef<Sprite> sprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
    FillMethod fillMethod = FillMethod::Radial360;
    int32_t fillOrigin = 0;
    bool fillClockwise = true;

    Sprite* GetSprite() const { return sprite.Get(); }
    void SetSprite(Sprite* s) { sprite = AssetRef<Sprite>(s); }
    float FillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

    // The rectangle the picture covers, in local space (the rectangle, or the part of it that
    // keeps the sprite's aspect).
    UIRect DrawRect() const;

    void DrawInCanvas(UIDrawContext& context) override;

private:
    void DrawSliced(UIDrawContext& context, const UIRect& r, Color c);

    float fillAmount_ = 1;
    std::vector<Vector2> fan_;  // scratch
};

}  // namespace engine
