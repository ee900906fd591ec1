// The cost of one frame of the engine's loop over a large, quiet scene: 10,000 scene objects
// with a few components each, no systems installed. What is measured is the frame dispatch
// itself (start pass, physics steps, update, routines, after-frame, destruction, loads).
// Every operator new in the process is counted, and the steady-state count per frame is
// reported as `allocs_per_frame` (it should be 0).

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "tests/support/AllocationCounter.h"

namespace {

// Typical small behaviours: one per frame hook, and one plain data component.
class Spinner : public engine::Component {
    ENGINE_TYPE(Spinner)
public:
    void OnUpdate() override { angle += 1.0f; }
    float angle = 0;
};

class Stepper : public engine::Component {
    ENGINE_TYPE(Stepper)
public:
    void OnPhysicsStep() override { ++steps; }
    int steps = 0;
};

class Follower : public engine::Component {
    ENGINE_TYPE(Follower)
public:
    void OnAfterFrame() override { ++frames; }
    int frames = 0;
};

class Tag : public engine::Component {
    ENGINE_TYPE(Tag)
public:
    int value = 0;
};

constexpr int kRoots = 100;
constexpr int kChildrenPerRoot = 99;  // 100 roots + 9,900 children = 10,000 objects

void BuildScene() {
    for (int r = 0; r < kRoots; ++r) {
        auto& root = engine::SceneObject::Create("group");
        root.AddComponent<Tag>();
        for (int c = 0; c < kChildrenPerRoot; ++c) {
            auto& o = engine::SceneObject::Create("item", &root);
            o.AddComponent<Spinner>();
            o.AddComponent<Stepper>();
            o.AddComponent<Follower>();
            o.AddComponent<Tag>();
        }
    }
}

void BM_EmptyFrame(benchmark::State& state) {
    engine::Engine engine;
    BuildScene();
    engine.StepFrames(10);  // start pass done, lists compacted: steady state from here

    const long long before = testing_support::AllocationCount();
    for (auto _ : state) engine.Step(1.0f / 60.0f);
    const long long allocations = testing_support::AllocationCount() - before;

    state.counters["objects"] = kRoots * (1 + kChildrenPerRoot);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
