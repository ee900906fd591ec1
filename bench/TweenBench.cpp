// Steady-state cost of the tween update: many tweens running at once, each frame.
// Reports the time per frame and the heap allocations made per frame (expected: none).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace {
std::atomic<long long> gAllocations{0};
}

// The counting allocator pairs malloc with free itself; g++ cannot see that across inlining.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

// Endless yo-yo tweens, so every one keeps running however long the benchmark goes: a third
// move transforms, a third are getter-setter floats bound to an object, a third sit in
// sequences.
void BM_TweenUpdate(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Engine engine;
    engine.AddSystem<engine::TweenSystem>();
    std::vector<float> values(count);
    for (int i = 0; i < count; ++i) {
        auto& object = engine::SceneObject::Create("t");
        float duration = 0.5f + (i % 7) * 0.1f;
        switch (i % 3) {
            case 0:
                engine::Tween::Move(object.GetTransform(), {1, 2, 0}, duration)
                    .SetLoops(-1, engine::LoopType::Yoyo);
                break;
            case 1: {
                float* v = &values[i];
                engine::Tween::To<float>(
                    &object, [v] { return *v; }, [v](float x) { *v = x; }, 1, duration)
                    .SetEase(engine::Ease::OutBack)
                    .SetLoops(-1, engine::LoopType::Yoyo);
                break;
            }
            default:
                engine::Sequence::Create()
                    .Append(engine::Tween::Scale(object.GetTransform(), 2, duration))
                    .SetLoops(-1, engine::LoopType::Yoyo);
                break;
        }
    }
    engine.StepFrames(3);  // past the first frame, where every tween starts
    const long long before = gAllocations.load();
    long long frames = 0;
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
        ++frames;
    }
    const long long allocations = gAllocations.load() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
    state.counters["tweens"] = static_cast<double>(count);
}
BENCHMARK(BM_TweenUpdate)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
