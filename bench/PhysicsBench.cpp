// What a physics step costs in a level: the walls of a carved 20 x 32 maze (every wall a
// 1 x 0.1 box on the world's shared static body), one hand-sized body sliding through it,
// and, in the fuller case, the rope's edge collider of 2000 points replaced every step and
// the hand's 16-entry cell probe.

#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

constexpr int kColumns = 20;
constexpr int kRows = 32;
constexpr int kWall = 1, kHand = 2, kPickable = 3, kRope = 4;

struct MazeLevel {
    Engine engine;
    PhysicsSystem& physics = engine.AddSystem<PhysicsSystem>(nullptr);
    Rigidbody2D* hand = nullptr;
    EdgeCollider2D* rope = nullptr;
    std::vector<Vector2> ropePoints;
    std::mt19937 random{7};

    MazeLevel() {
        // Walls only where the hand can meet them; the rope touches nothing.
        for (int a = 0; a < kLayerCount; ++a) {
            physics.SetLayerCollision(kRope, a, false);
            physics.SetLayerCollision(kWall, a, a == kHand);
        }
        Carve();
        SceneObject& h = SceneObject::Create("hand");
        h.SetLayer(kHand);
        h.GetTransform().SetPosition({0.5f, 0.5f, 0});
        hand = &h.AddComponent<Rigidbody2D>();
        hand->SetFreezeRotation(true);
        h.AddComponent<CircleCollider2D>().SetRadius(0.1f);
        SceneObject& r = SceneObject::Create("rope");
        r.SetLayer(kRope);
        rope = &r.AddComponent<EdgeCollider2D>();
        for (int i = 0; i < 2000; ++i)
            ropePoints.push_back({0.5f + 0.009f * static_cast<float>(i % 1000),
                                  0.5f + 0.2f * static_cast<float>(i / 1000)});
        engine.Step(0.02f);
    }

    // A depth-first carve over the grid, as the game's mazes are built.
    void Carve() {
        std::vector<bool> right(kColumns * kRows, true), up(kColumns * kRows, true);
        std::vector<bool> seen(kColumns * kRows, false);
        std::vector<int> stack{0};
        seen[0] = true;
        while (!stack.empty()) {
            int cell = stack.back();
            int x = cell % kColumns, y = cell / kColumns;
            std::array<int, 4> next{};
            int n = 0;
            if (x > 0 && !seen[cell - 1]) next[n++] = cell - 1;
            if (x + 1 < kColumns && !seen[cell + 1]) next[n++] = cell + 1;
            if (y > 0 && !seen[cell - kColumns]) next[n++] = cell - kColumns;
            if (y + 1 < kRows && !seen[cell + kColumns]) next[n++] = cell + kColumns;
            if (n == 0) {
                stack.pop_back();
                continue;
            }
            int to = next[std::uniform_int_distribution<int>(0, n - 1)(random)];
            if (to == cell + 1) right[cell] = false;
            if (to == cell - 1) right[to] = false;
            if (to == cell + kColumns) up[cell] = false;
            if (to == cell - kColumns) up[to] = false;
            seen[to] = true;
            stack.push_back(to);
        }
        for (int y = 0; y < kRows; ++y) {
            Wall({0, y + 0.5f}, false);
            for (int x = 0; x < kColumns; ++x)
                if (right[y * kColumns + x]) Wall({x + 1.0f, y + 0.5f}, false);
        }
        for (int x = 0; x < kColumns; ++x) {
            Wall({x + 0.5f, 0}, true);
            for (int y = 0; y < kRows; ++y)
                if (up[y * kColumns + x]) Wall({x + 0.5f, y + 1.0f}, true);
        }
    }

    void Wall(Vector2 at, bool horizontal) {
        SceneObject& o = SceneObject::Create("wall");
        o.SetLayer(kWall);
        o.GetTransform().SetPosition(at);
        o.AddComponent<BoxCollider2D>().SetSize(horizontal ? Vector2{1.1f, 0.1f}
                                                           : Vector2{0.1f, 1.1f});
    }

    // Steer the hand at 8 units/s towards a target that wanders about the maze.
    void Steer(int frame) {
        float t = static_cast<float>(frame) * 0.05f;
        Vector2 target{10 + 9 * std::sin(t), 16 + 15 * std::cos(0.7f * t)};
        hand->SetVelocity((target - hand->Position()).Normalized() * 8.0f);
    }
};

void BM_MazeStepOneBody(benchmark::State& state) {
    MazeLevel level;
    int frame = 0;
    for (auto _ : state) {
        level.Steer(frame++);
        level.engine.Step(0.02f);  // one frame, one physics step
    }
    state.counters["walls"] = static_cast<double>(level.physics.ColliderCount() - 2);
    state.counters["fixtures"] = static_cast<double>(level.physics.FixtureCount());
}
BENCHMARK(BM_MazeStepOneBody)->Unit(benchmark::kMicrosecond);

void BM_MazeStepWithRopeAndProbe(benchmark::State& state) {
    MazeLevel level;
    std::array<Collider2D*, 16> overlaps{};
    int frame = 0;
    for (auto _ : state) {
        level.Steer(frame++);
        level.ropePoints[static_cast<size_t>(frame % 2000)].x += 0.001f;
        level.rope->SetPoints(level.ropePoints);
        Vector2 cell{std::floor(level.hand->Position().x) + 0.5f,
                     std::floor(level.hand->Position().y) + 0.5f};
        benchmark::DoNotOptimize(
            Physics2D::OverlapCircle(cell, 0.45f, overlaps, int32_t(1) << kPickable));
        level.engine.Step(0.02f);
    }
}
BENCHMARK(BM_MazeStepWithRopeAndProbe)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
