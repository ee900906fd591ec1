#pragma once
// A polyline in the world: points in world space or in the object's local space, a width in
// world units, a colour, an optional texture (stretched once along the line, or tiled with
// the texture's aspect kept) and a sorting order. Drawn with welded miter joins.

#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Color.h"
#include "engine/render/PolylineMesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

enum class LineTextureMode : int32_t { Stretch = 0, Tile = 1 };

class LineRenderer final : public Renderer {
    ENGINE_TYPE(LineRenderer)
public:
    void Fields(FieldVisitor& v) override;

    int PositionCount() const { return static_cast<int>(positions.size()); }
    // Grows with points at the origin or drops points from the end.
    void SetPositionCount(int count);
    void SetPosition(int index, Vector3 p);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& points) { positions = points; }

    void Submit(DrawList& list, const RenderView& view) override;
    Bounds WorldBounds() const override;

    std::vector<Vector3> positions;
    bool useWorldSpace = true;  // false: positions are in the object's local space
    float width = 0.1f;         // world units, before the multiplier
    float widthMultiplier = 1;
    Color color = Color::White();
    AssetRef<Texture> texture;  // none: plain colour
    LineTextureMode textureMode = LineTextureMode::Stretch;

private:
    Vector3 WorldPoint(size_t i) const;
    std::vector<Vector2> screen_;  // scratch
    PolylineMesh mesh_;
};

}  // namespace engine
