// Cost of building levels: generating a 20 x 32 maze (cells, carving, navigation mesh, exit
// choice), rebuilding its navigation mesh alone, and path queries across it.

#include <benchmark/benchmark.h>

#include "bench/BenchContent.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/navmesh/NavMesh.h"
#include "engine/physics/PhysicsSystem.h"
#include "src/maze/MazeGenerator.h"
#include "src/maze/MazeTypes.h"

namespace {

struct MazeFixture {
    engine::Engine engine;
    ropemaze::MazeGenerator* generator = nullptr;

    MazeFixture() {
        engine::Log::SetPrintLevel(engine::LogLevel::Warning);
        ropemaze::RegisterMazeTypes();
        engine.AddSystem<engine::PhysicsSystem>();  // names the layers the templates use
        engine::Random::Seed(7);
        generator =
            &engine::SceneObject::Create("generator").AddComponent<ropemaze::MazeGenerator>();
        generator->cellPrefab = engine::Resources::Load<engine::Template>("MazeCell");
        generator->MazeGenerateStyle = ropemaze::MazeStyle::EdgeToEdge;
        generator->ExitLongRandom = {1, 1};
    }
    void Generate() {
        generator->GenerateMaze(32, 20);
        engine.Step(1.0f / 60.0f);  // the previous build leaves at the end of the frame
    }
};

void BM_GenerateMaze20x32(benchmark::State& state) {
    MazeFixture f;
    for (auto _ : state) f.Generate();
}
BENCHMARK(BM_GenerateMaze20x32)->Unit(benchmark::kMillisecond);

void BM_NavMeshBuild20x32(benchmark::State& state) {
    MazeFixture f;
    f.Generate();
    for (auto _ : state) benchmark::DoNotOptimize(f.generator->NavSurface->BuildNavMesh());
}
BENCHMARK(BM_NavMeshBuild20x32)->Unit(benchmark::kMillisecond);

// 100 paths from every border cell in turn to the entrance, most of them long.
void BM_NavMeshPaths100x20x32(benchmark::State& state) {
    MazeFixture f;
    f.Generate();
    const auto& edge = f.generator->edgeCells;
    engine::NavMeshPath path;
    double corners = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            engine::Vector3 from =
                edge[static_cast<size_t>(i) % edge.size()]->cellObject->GetTransform().Position();
            engine::NavMesh::CalculatePath(from, f.generator->entrancePos,
                                           engine::NavMesh::kAllAreas, path);
            corners += static_cast<double>(path.Corners().size());
        }
    }
    state.counters["corners/path"] = corners / (static_cast<double>(state.iterations()) * 100);
}
BENCHMARK(BM_NavMeshPaths100x20x32)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunWithContent(argc, argv);
}
