/*
 * Keeps timed positions in one vector and turns them into a screen-space line. Each update first
 * ages old points out by moving first_ forward, then may append the object's position. Submit
 * projects the live points and has mesh_ build and submit the line. Readers start at first_, so
 * expired points still stored in front of it are never seen.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderView.h"

namespace engine {

void TrailRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v("time", time);
    v("endless", endless);
    v("minVertexDistance", minVertexDistance);
    v("width", width);
    v("color", color);
    v("texture", texture);
    v("emitting", emitting);
}

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) return {};
    return points_[first_ + static_cast<size_t>(index)].position;
}

std::vector<Vector3> TrailRenderer::GetPositions() const {
    std::vector<Vector3> out;
    GetPositions(out);
    return out;
}

void TrailRenderer::GetPositions(std::vector<Vector3>& out) const {
    out.clear();
    for (const Point* p = begin(); p != end(); ++p) out.push_back(p->position);
}

void TrailRenderer::AppendPositionsNewestFirst(std::vector<Vector3>& out) const {
    size_t at = out.size();
    out.resize(at + static_cast<size_t>(PositionCount()));
    for (const Point* p = end(); p != begin();) out[at++] = (--p)->position;
}

// Walks from the oldest point and stops at the first one still young enough, relying on points
// being stored in time order.
void TrailRenderer::Expire() {
    if (endless) return;
    const double now = Time::Now();
    const size_t first = first_;
    while (!Empty() && now - points_[first_].time > time) ++first_;
    if (first_ == first) return;
    // Counts once per pass, however many points went; when none are left, Clear adds one more, so
    // only a change in the count has meaning.
    ++removals_;
    if (Empty()) {
        Clear();
    } else if (first_ > points_.size() / 2) {
        // Drop the expired front once it is the larger part: amortised constant per point.
        points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(first_));
        // The erase moved the live points to the front. With 10 points, first_ at 6 exceeds 5, so
        // six go and four remain from index 0.
        first_ = 0;
    }
}

void TrailRenderer::Push(Vector3 position) {
    points_.push_back({position, Time::Now()});
}

void TrailRenderer::AddPosition(Vector3 position) {
    Push(position);
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    // The first point is where the trail starts, not where the next update finds it.
    if (emitting && Empty()) Push(GetTransform().Position());
}

void TrailRenderer::OnUpdate() {
    // Runs before the emitting check so that a trail that has stopped emitting still fades.
    Expire();
    if (!emitting) return;
    Vector3 here = GetTransform().Position();
    float minSq = minVertexDistance * minVertexDistance;
    if (Empty() || (here - points_.back().position).SqrMagnitude() >= minSq) Push(here);
}

void TrailRenderer::Submit(DrawList& list, const RenderView& view) {
    if (Empty() || color.a <= 0) return;
    screen_.clear();
    for (const Point* p = begin(); p != end(); ++p)
        screen_.push_back(view.WorldToScreen(p->position));
    // Joins the line to the object, which may have moved less than minVertexDistance since the
    // last point.
    screen_.push_back(view.WorldToScreen(GetTransform().Position()));
    PolylineStyle style;
    style.width = width * view.pixelsPerUnit;
    style.color = Color32::From(color);
    mesh_.Build(screen_, style);
    float depth = -view.Depth(GetTransform().Position());
    mesh_.Submit(list, texture.Get(), {DrawPass::World, sortingOrder, depth});
}

Bounds TrailRenderer::WorldBounds() const {
    std::vector<Vector3> world = GetPositions();
    world.push_back(GetTransform().Position());
    Bounds b = Bounds::Enclosing(world.begin(), world.end());
    b.extents += Vector3{width * 0.5f, width * 0.5f, 0};
    return b;
}

}  // namespace engine
