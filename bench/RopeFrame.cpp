// One frame of a level in play, without drawing, on the largest shipped level: the finger
// holds the hand at the end of a long rope; the frame runs the input, one physics step
// (the hand steered, its cell probe, the world step), the tweens and the rope's rebuild
// from its trail with its edge collider. Ropes of 3,000 and 20,000 points, plus the same
// with the screen line's mesh rebuilt (drawing work, for comparison). Every operator new
// is counted: `allocs_per_frame` should be 0.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/audio/AudioOutput.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/platform/EngineModules.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/TrailRenderer.h"
#include "src/game/GameTypes.h"
#include "src/game/LevelPrefab.h"
#include "src/rope/HandDrag.h"
#include "src/rope/InputController.h"
#include "src/rope/Rope2D.h"
#include "src/rope/RopeGameLink.h"

namespace {

std::atomic<long> gAllocations{0};

void* CountedAlloc(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return CountedAlloc(size); }
void* operator new[](std::size_t size) { return CountedAlloc(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using engine::SceneObject;
using engine::Vector3;
using namespace ropemaze;

constexpr const char* kLargestLevel = "LevelPrefabs/level 59";  // 14 x 22 cells
constexpr float kStep = 0.02f;  // one physics step per frame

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
    bool IsHandAutoMoveBack() const override { return false; }
};

struct Level {
    engine::Engine engine;
    PlayingLink link;
    HandDrag* hand = nullptr;
    Rope2D* rope = nullptr;

    Level(int ropePoints, bool keepLine) {
        engine::ModuleOptions options;
        options.render = false;
        engine::InstallEngineModules(engine, std::move(options));
        RegisterGameTypes();
        RopeGameLink::Install(&link);

        auto& camObj = SceneObject::Create("camera");
        camObj.GetTransform().SetPosition({0, 0, -10});
        auto& cam = camObj.AddComponent<engine::Camera>();
        cam.SetOrthographicSize(13);
        SceneObject* levelObj =
            engine::Instantiate(*engine::Resources::Load<engine::Template>(kLargestLevel));
        link.level = levelObj->GetComponent<LevelPrefab>();
        link.mask = engine::Layers::GetMask({"Pickable"});

        SceneObject* rig = engine::Instantiate(*engine::Resources::Load<engine::Template>("Hand"));
        hand = rig->GetComponentInChildren<HandDrag>();
        rope = hand->rope2D.Get();
        auto& anchor = SceneObject::Create("anchor");
        anchor.GetTransform().SetPosition(link.level->StartPos);
        rope->PointAppendEnd = &anchor;
        // In a corridor cell of the maze, by the start.
        Vector3 at = link.level->StartPos;
        hand->GetTransform().SetPosition(at);
        auto& inputObj = SceneObject::Create("input");
        auto& input = inputObj.AddComponent<InputController>();
        input.hands.push_back(hand);
        input.cam = &cam;
        input.Init();
        engine.StepFrames(3, kStep);
        if (!keepLine) rope->line = nullptr;  // no drawing: the line's mesh is not rebuilt

        // A rope of the given length: a zig-zag the hand could have walked, 0.05 apart.
        engine::TrailRenderer& trail = *rope->trail;
        trail.Clear();
        for (int i = 0; i < ropePoints; ++i) {
            float t = static_cast<float>(i) * 0.05f;
            trail.AddPosition({at.x + std::fmod(t, 4.0f), at.y + 0.3f * std::floor(t / 4.0f), 0});
        }
        trail.AddPosition(at);
        // The finger presses the hand and holds it there.
        Vector3 screen = cam.WorldToScreenPoint(at);
        engine::Input::PressFinger({screen.x, screen.y});
        engine.StepFrames(10, kStep);  // steady state from here
    }
    ~Level() { RopeGameLink::Install(nullptr); }
};

void RunFrames(benchmark::State& state, bool keepLine) {
    Level level(static_cast<int>(state.range(0)), keepLine);
    if (!level.hand->EnableMove) state.SkipWithError("the finger did not take the hand");
    const long before = gAllocations.load();
    for (auto _ : state) level.engine.Step(kStep);
    const long allocations = gAllocations.load() - before;
    state.counters["rope_points"] = static_cast<double>(level.rope->WayPoints().size());
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_RopeFrame(benchmark::State& state) { RunFrames(state, false); }
void BM_RopeFrameWithLineMesh(benchmark::State& state) { RunFrames(state, true); }

BENCHMARK(BM_RopeFrame)->Arg(3000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RopeFrameWithLineMesh)->Arg(3000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
