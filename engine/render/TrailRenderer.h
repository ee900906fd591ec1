#pragma once
// Records the world positions its object passes through and draws them as a line. A point
// is recorded once per frame (in the update pass, after the frame's physics) when the object
// has moved at least `minVertexDistance` from the last one, and is kept for `time` seconds
// of scaled time (or for ever when `endless`). Nothing is recorded while the object is
// inactive or the trail disabled. The drawn line runs from the oldest point through the
// newest to the object's current position.

#include <cstdint>
#include <vector>

#include "engine/core/AssetRef.h"
#include "engine/core/Color.h"
#include "engine/render/PolylineMesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

class TrailRenderer final : public Renderer {
    ENGINE_TYPE(TrailRenderer)
public:
    void Fields(FieldVisitor& v) override;

    // Forgets every recorded point.
    void Clear() {
        points_.clear();
        first_ = 0;
        ++removals_;
    }
    // Moves on whenever recorded points are forgotten (cleared or expired). While it stays
    // the same, the trail has only grown at its newest end: a reader that copies the points
    // every frame can tell that its copy of the older ones still holds.
    uint32_t RemovalCount() const { return removals_; }
    // Appends a point as if recorded now (tools and benchmarks build long trails with it).
    void AddPosition(Vector3 position);
    int PositionCount() const { return static_cast<int>(points_.size() - first_); }
    Vector3 GetPosition(int index) const;  // 0 is the oldest
    // The recorded points, oldest first.
    std::vector<Vector3> GetPositions() const;
    void GetPositions(std::vector<Vector3>& out) const;
    // Appends the recorded points to `out`, newest first: one pass for callers that walk the
    // path back from the object (a rope rebuilt every frame from thousands of points).
    void AppendPositionsNewestFirst(std::vector<Vector3>& out) const;

    void OnEnable() override;
    void OnUpdate() override;
    void Submit(DrawList& list, const RenderView& view) override;
    Bounds WorldBounds() const override;

    float time = 5;  // seconds a point is kept
    bool endless = false;
    float minVertexDistance = 0.1f;  // world units
    float width = 0.1f;              // world units
    Color color = Color::White();
    AssetRef<Texture> texture;
    bool emitting = true;  // false: keeps (and ages) its points without adding new ones

private:
    struct Point {
        Vector3 position;
        double time;  // scaled time it was recorded
    };
    void Expire();
    void Push(Vector3 position);
    const Point* begin() const { return points_.data() + first_; }
    const Point* end() const { return points_.data() + points_.size(); }
    bool Empty() const { return first_ == points_.size(); }

    // Points from index first_ on are live; expired ones are dropped from the front in
    // batches. One growing block: a long trail neither allocates per point nor frees and
    // re-allocates as points come and go.
    std::vector<Point> points_;
    size_t first_ = 0;
    uint32_t removals_ = 0;
    std::vector<Vector2> screen_;
    PolylineMesh mesh_;
};

}  // namespace engine
