// Steady-state cost of the tween update: many tweens running at once, each frame.
// Reports the time per frame and the heap allocations made per frame (expected: none).

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "tests/support/AllocationCounter.h"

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
    const long long before = testing_support::AllocationCount();
    long long frames = 0;
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
        ++frames;
    }
    const long long allocations = testing_support::AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
    state.counters["tweens"] = static_cast<double>(count);
}
BENCHMARK(BM_TweenUpdate)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
