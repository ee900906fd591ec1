// One frame of a level in play, without drawing, on the largest shipped level: the input,
// one physics step (the hand steered, its cell probe, the world step), the tweens and the
// rope's rebuild from its trail with its edge collider. Ropes of 3,000 and 20,000 points:
//   BM_RopeFrame          the finger holds the hand still at the end of the rope;
//   BM_RopeFrameDragging  the finger circles in the hand's cell, so the hand's end of the
//                         rope changes every frame and the trail grows by about a point a
//                         frame (cut back to the starting length every 64 frames, untimed);
//   BM_RopeFrameWithLineMesh  held still, with the rope's drawing brought up to date (its
//                         rounded bends and the screen line's mesh; nothing is rasterised);
//   BM_RopeFrameDraggingWithLineMesh  dragged, with the drawing: only the hand's end of the
//                         drawing is redone;
//   BM_RopeFrameBobbingWithLineMesh  dragged while the anchor bobs up and down as the collar
//                         it is tied to does: both ends of the drawing are redone;
//   BM_PlainBox2DFrame    the same frame written straight against Box2D, keeping the rope as
//                         points: what the engine layer's cost is measured against.
// Every operator new is counted: `allocs_per_frame`.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "bench/BenchContent.h"
#include "engine/audio/AudioOutput.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/EngineModules.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/TrailRenderer.h"
#include "src/game/GameTypes.h"
#include "src/game/model/LevelPrefab.h"
#include "src/rope/HandDrag.h"
#include "src/rope/InputController.h"
#include "src/rope/Rope2D.h"
#include "src/rope/RopeGameLink.h"
#include "tests/support/AllocationCounter.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using namespace ropemaze;

constexpr const char* kLargestLevel = "LevelPrefabs/level 59";  // 10 x 18 cells
constexpr float kStep = 0.02f;                                  // one physics step per frame
constexpr float kTrailSpacing = 0.05f;
constexpr int kFramesPerCut = 64;  // dragging: frames between cuts back to the start length

struct PlayingLink final : RopeGameLink {
    LevelPrefab* level = nullptr;
    int32_t mask = 0;
    GamePlayType GameMode() const override { return GamePlayType::FindItemInMaze; }
    GameState State() const override { return GameState::Playing; }
    bool IsEnding() const override { return false; }
    LevelPrefab* CurrentLevelPrefab() const override { return level; }
    int32_t LayerMaskPickCheck() const override { return mask; }
    MazeRunnerDogPrefab* mouth() const override { return nullptr; }
    MazeRunnerDogPrefab* goDog() const override { return nullptr; }
    CollectionItemConfig* currentDogConfig() const override { return nullptr; }
};

// A path the hand could have walked: rows 4 units long, 0.3 apart, points 0.05 apart.
Vector3 ZigZag(Vector3 from, int i) {
    float t = static_cast<float>(i) * kTrailSpacing;
    return {from.x + std::fmod(t, 4.0f), from.y + 0.3f * std::floor(t / 4.0f), 0};
}

struct Level {
    engine::Engine engine;
    PlayingLink link;
    engine::Camera* cam = nullptr;
    HandDrag* hand = nullptr;
    Rope2D* rope = nullptr;
    SceneObject* anchor = nullptr;
    Vector3 start;
    int ropePoints = 0;
    bool loaded = false;

    Level(int points, bool keepLine) : ropePoints(points) {
        engine::ModuleOptions options;
        options.render = false;
        engine::InstallEngineModules(engine, std::move(options));
        RegisterGameTypes();
        RopeGameLink::Install(&link);

        auto* levelTemplate = engine::Resources::Load<engine::Template>(kLargestLevel);
        auto* handTemplate = engine::Resources::Load<engine::Template>("Hand");
        if (!levelTemplate || !handTemplate) return;
        auto& camObj = SceneObject::Create("camera");
        camObj.GetTransform().SetPosition({0, 0, -10});
        cam = &camObj.AddComponent<engine::Camera>();
        cam->SetOrthographicSize(13);
        SceneObject* levelObj = engine::Instantiate(*levelTemplate);
        link.level = levelObj->GetComponent<LevelPrefab>();
        link.mask = engine::Layers::GetMask({"Pickable"});

        SceneObject* rig = engine::Instantiate(*handTemplate);
        hand = rig->GetComponentInChildren<HandDrag>();
        rope = hand->rope2D.Get();
        anchor = &SceneObject::Create("anchor");
        anchor->GetTransform().SetPosition(link.level->StartPos);
        rope->PointAppendEnd = anchor;
        // In a corridor cell of the maze, by the start.
        start = link.level->StartPos;
        hand->GetTransform().SetPosition(start);
        auto& inputObj = SceneObject::Create("input");
        auto& input = inputObj.AddComponent<InputController>();
        input.hands.push_back(hand);
        input.cam = cam;
        input.Init();
        engine.StepFrames(3, kStep);
        if (!keepLine) rope->line = nullptr;  // no drawing: the line's mesh is not rebuilt

        ResetTrail();
        // The finger presses the hand and holds it there.
        engine::Input::PressFinger(ScreenOf(start));
        engine.StepFrames(10, kStep);  // steady state from here
        loaded = true;
    }
    ~Level() { RopeGameLink::Install(nullptr); }

    engine::Vector2 ScreenOf(Vector3 world) const {
        Vector3 screen = cam->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    void Finger(Vector3 world) { engine::Input::MoveFinger(ScreenOf(world)); }

    // The rope back at its starting length, ending at the hand.
    void ResetTrail() {
        engine::TrailRenderer& trail = *rope->trail;
        trail.Clear();
        for (int i = 0; i < ropePoints; ++i) trail.AddPosition(ZigZag(start, i));
        trail.AddPosition(hand->GetTransform().Position());
    }
};

void Report(benchmark::State& state, const Level& level, long allocations) {
    state.counters["rope_points"] = static_cast<double>(level.rope->WayPoints().size());
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

bool Ready(benchmark::State& state, const Level& level) {
    if (!level.loaded) {
        state.SkipWithError("the level or the hand was not found in the content");
        return false;
    }
    if (!level.hand->EnableMove) {
        state.SkipWithError("the finger did not take the hand");
        return false;
    }
    return true;
}

void RunHeld(benchmark::State& state, bool keepLine) {
    Level level(static_cast<int>(state.range(0)), keepLine);
    if (!Ready(state, level)) return;
    const long before = testing_support::AllocationCount();
    for (auto _ : state) level.engine.Step(kStep);
    Report(state, level, testing_support::AllocationCount() - before);
}

void BM_RopeFrame(benchmark::State& state) {
    RunHeld(state, false);
}
void BM_RopeFrameWithLineMesh(benchmark::State& state) {
    RunHeld(state, true);
}

void RunDragging(benchmark::State& state, bool keepLine, bool bobbing = false) {
    Level level(static_cast<int>(state.range(0)), keepLine);
    if (!Ready(state, level)) return;
    long allocations = 0;
    long before = testing_support::AllocationCount();
    int frame = 0;
    for (auto _ : state) {
        float angle = static_cast<float>(frame) * 0.6f;
        level.Finger(level.start + Vector3{0.3f * std::cos(angle), 0.3f * std::sin(angle), 0});
        if (bobbing) {
            const float bob = frame % 2 ? 0.01f : -0.01f;
            level.anchor->GetTransform().SetPosition(level.link.level->StartPos +
                                                     Vector3{0, bob, 0});
        }
        level.engine.Step(kStep);
        if (++frame % kFramesPerCut == 0) {
            state.PauseTiming();
            allocations += testing_support::AllocationCount() - before;
            level.ResetTrail();
            before = testing_support::AllocationCount();
            state.ResumeTiming();
        }
    }
    allocations += testing_support::AllocationCount() - before;
    Report(state, level, allocations);
}

void BM_RopeFrameDragging(benchmark::State& state) {
    RunDragging(state, false);
}
void BM_RopeFrameDraggingWithLineMesh(benchmark::State& state) {
    RunDragging(state, true);
}
void BM_RopeFrameBobbingWithLineMesh(benchmark::State& state) {
    RunDragging(state, true, true);
}

// --- the same frame straight against Box2D -----------------------------------------------

// What the engine frame does, written by hand: the level's walls as static boxes, the hand
// as a circle body steered towards the finger, one world step, the cell probe, and the rope
// rebuilt from a plain list of points into way points and the collider's points (kept as
// points, never handed to Box2D).
struct PlainFrame {
    b2World world{{0, 0}};
    b2Body* handBody = nullptr;
    std::vector<b2Vec2> trail;  // oldest first
    std::vector<b2Vec2> wayPoints;
    std::vector<b2Vec2> edgePoints;
    b2Vec2 anchor;
    b2Vec2 finger;
    float cellSize = 1;
    b2Vec2 origin;
    int touched = 0;
    size_t wallCount = 0;

    struct Probe final : b2QueryCallback {
        b2Fixture* found[16]{};
        int count = 0;
        bool ReportFixture(b2Fixture* f) override {
            found[count++] = f;
            return count < 16;
        }
    };

    explicit PlainFrame(const Level& level) {
        std::vector<engine::BoxCollider2D*> walls;
        level.link.level->Owner().GetComponentsInChildren(walls);
        wallCount = walls.size();
        b2BodyDef staticDef;
        b2Body* ground = world.CreateBody(&staticDef);
        for (engine::BoxCollider2D* wall : walls) {
            const engine::Transform& t = wall->GetTransform();
            engine::Vector2 h = wall->Size() * 0.5f, o = wall->Offset();
            b2Vec2 corners[4];
            const engine::Vector2 local[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
            for (int i = 0; i < 4; ++i) {
                Vector3 w = t.TransformPoint({local[i].x + o.x, local[i].y + o.y, 0});
                corners[i].Set(w.x, w.y);
            }
            b2PolygonShape box;
            box.Set(corners, 4);
            ground->CreateFixture(&box, 0);
        }
        Vector3 s = level.start;
        b2BodyDef handDef;
        handDef.type = b2_dynamicBody;
        handDef.fixedRotation = true;
        handDef.position.Set(s.x, s.y);
        handBody = world.CreateBody(&handDef);
        b2CircleShape circle;
        circle.m_radius = 0.1f;
        handBody->CreateFixture(&circle, 1);
        anchor.Set(s.x, s.y);
        finger = anchor;
        cellSize = level.link.level->cellSize;
        origin.Set(level.link.level->originPos.x, level.link.level->originPos.y);
        for (int i = 0; i < level.ropePoints; ++i) {
            Vector3 p = ZigZag(s, i);
            trail.emplace_back(p.x, p.y);
        }
        trail.push_back(handBody->GetPosition());
        wayPoints.reserve(trail.size() + 2);
        edgePoints.reserve(trail.size() + 2);
    }

    void Frame() {
        // Steering: constant speed towards the finger, smoothed.
        b2Vec2 d = finger - handBody->GetPosition();
        b2Vec2 v = handBody->GetLinearVelocity();
        if (d.LengthSquared() > 0.01f) {
            d.Normalize();
            b2Vec2 wanted = 8.0f * d;
            v += std::clamp(10 * kStep, 0.0f, 1.0f) * (wanted - v);
        } else {
            v.SetZero();
        }
        handBody->SetLinearVelocity(v);
        // The cell probe.
        b2Vec2 p = handBody->GetPosition();
        b2Vec2 c(origin.x + (std::floor((p.x - origin.x) / cellSize) + 0.5f) * cellSize,
                 origin.y + (std::floor((p.y - origin.y) / cellSize) + 0.5f) * cellSize);
        Probe probe;
        b2AABB box{{c.x - 0.45f, c.y - 0.45f}, {c.x + 0.45f, c.y + 0.45f}};
        world.QueryAABB(&probe, box);
        touched += probe.count;
        world.Step(kStep, 8, 3);
        // The rope: hand, trail newest first, anchor; the collider walks it from the anchor.
        b2Vec2 hand = handBody->GetPosition();
        if (b2DistanceSquared(hand, trail.back()) >= kTrailSpacing * kTrailSpacing)
            trail.push_back(hand);
        wayPoints.clear();
        if (b2DistanceSquared(hand, trail.back()) >= 1e-10f) wayPoints.push_back(hand);
        wayPoints.insert(wayPoints.end(), trail.rbegin(), trail.rend());
        wayPoints.push_back(anchor);
        const size_t n = wayPoints.size();
        edgePoints.resize(n);
        edgePoints[0].SetZero();
        for (size_t k = 1; k < n; ++k)
            edgePoints[k] = edgePoints[k - 1] + (wayPoints[n - 1 - k] - wayPoints[n - k]);
    }
};

void BM_PlainBox2DFrame(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)), false);
    if (!Ready(state, level)) return;
    PlainFrame plain(level);
    const long before = testing_support::AllocationCount();
    for (auto _ : state) {
        plain.Frame();
        benchmark::DoNotOptimize(plain.edgePoints.back());
    }
    state.counters["rope_points"] = static_cast<double>(plain.wayPoints.size());
    state.counters["walls"] = static_cast<double>(plain.wallCount);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(testing_support::AllocationCount() - before),
                           benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_RopeFrame)->Arg(3000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RopeFrameDragging)->Arg(3000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainBox2DFrame)->Arg(3000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RopeFrameWithLineMesh)->Arg(3000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RopeFrameDraggingWithLineMesh)->Arg(3000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RopeFrameBobbingWithLineMesh)->Arg(3000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunWithContent(argc, argv);
}
