#pragma once
// Draws a sprite as a quad through its object's full 3D world transform, projected
// orthographically onto the view: a quad turned edge-on collapses to a line, a negative
// scale mirrors it. The quad's pivot sits at the object's origin.

#include "engine/core/AssetRef.h"
#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer final : public Renderer {
    ENGINE_TYPE(SpriteRenderer)
public:
    void Fields(FieldVisitor& v) override;

    Sprite* GetSprite() const { return sprite.Get(); }
    void SetSprite(Sprite* s) { sprite = AssetRef<Sprite>(s); }

    void Submit(DrawList& list, const RenderView& view) override;
    Bounds WorldBounds() const override;

    AssetRef<Sprite> sprite;
    Color color = Color::White();  // multiplies the sprite's pixels
    bool flipX = false;            // mirrors the picture about the pivot
    bool flipY = false;

private:
    // The quad's corners in world space: bottom-left, bottom-right, top-right, top-left.
    void WorldCorners(Vector3 (&out)[4]) const;
};

}  // namespace engine
