/*
 * Keeps a rolling record of frame timings and, on request, counts what the scenes, physics and
 * renderer hold. FrameBegin has to come first in a frame: it appends one interval and a zero work
 * slot, which FrameDrawn then fills. Both arrays share count_, so an index means the same slot in
 * each. The averages and the worst case are worked out from the filled part on every call.
 */
#include "app/debugoverlay/FrameStats.h"

#include <algorithm>
#include <numeric>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"

namespace debugoverlay {

namespace {

// Inactive objects do not cut the walk short: their components and children are counted too.
void CountTree(const engine::SceneObject& o, SceneCounts& c) {
    ++c.objects;
    if (o.ActiveInHierarchy()) ++c.activeObjects;
    c.components += o.ComponentCount();
    for (size_t i = 0; i < o.ChildCount(); ++i) CountTree(o.Child(i), c);
}

}  // namespace

// The rings are kept in order (oldest first) by shifting, so the graph can plot them as
// they are; 240 floats a frame is nothing next to a frame.
void FrameStats::Push(std::array<float, kSamples>& ring, size_t count, float value) {
    if (count < kSamples) {
        ring[count] = value;
        return;
    }
    std::copy(ring.begin() + 1, ring.end(), ring.begin());
    ring.back() = value;
}

void FrameStats::FrameBegin(double now) {
    begin_ = now;
    // The first call has no earlier frame to measure from, so it only stores its time. Later,
    // readings of 10.000 and 10.016 give a sample of 16 ms.
    if (lastBegin_ >= 0) {
        Push(intervals_, count_, static_cast<float>((now - lastBegin_) * 1000.0));
        Push(work_, count_, 0);  // filled in when the frame is drawn
        // Raised only after both pushes, which need the same old count as their write index. At
        // 240 it stays put and Push shifts instead.
        if (count_ < kSamples) ++count_;
    }
    lastBegin_ = now;
}

void FrameStats::FrameDrawn(double now) {
    // The very first frame has no slot yet, so its work time is dropped.
    if (begin_ < 0 || count_ == 0) return;
    work_[count_ - 1] = static_cast<float>((now - begin_) * 1000.0);
}

float FrameStats::AverageIntervalMs() const {
    if (count_ == 0) return 0;
    return std::accumulate(intervals_.begin(), intervals_.begin() + count_, 0.0f) /
           static_cast<float>(count_);
}

float FrameStats::WorstIntervalMs() const {
    if (count_ == 0) return 0;
    return *std::max_element(intervals_.begin(), intervals_.begin() + count_);
}

float FrameStats::AverageWorkMs() const {
    if (count_ == 0) return 0;
    return std::accumulate(work_.begin(), work_.begin() + count_, 0.0f) /
           static_cast<float>(count_);
}

SceneCounts FrameStats::Count(engine::Engine& engine) {
    SceneCounts c;
    engine::SceneManager& scenes = engine.Scenes();
    c.scenes = scenes.SceneCount();
    for (size_t s = 0; s < scenes.SceneCount(); ++s) {
        engine::Scene& scene = scenes.SceneAt(s);
        for (size_t i = 0; i < scene.RootCount(); ++i) CountTree(scene.Root(i), c);
    }
    if (auto* physics = engine.GetSystem<engine::PhysicsSystem>()) {
        c.bodies = physics->BodyCount();
        c.colliders = physics->ColliderCount();
        c.awakeColliders = physics->AwakeColliderCount();
    }
    if (auto* render = engine.GetSystem<engine::RenderSystem>()) {
        if (render->Device()) c.drawCalls = render->Device()->LastDrawCalls();
        c.drawCommands = render->LastFrame().Commands().size();
        // Three indices make a triangle: 300 indices count as 100.
        c.triangles = render->LastFrame().Indices().size() / 3;
    }
    return c;
}

}  // namespace debugoverlay
