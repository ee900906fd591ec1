// What a physics step costs in a level: the walls of a carved 20 x 32 maze (every wall a
// 1 x 0.1 box on the world's shared static body), one hand-sized body sliding through it,
// and, in the fuller case, the rope's edge collider of 2000 points replaced every step and
// the hand's 16-entry cell probe.
//
// The peer frame is the comparison scenario for the engine's overlap queries: the same maze,
// 160 coins (circle triggers on a layer that touches nothing, so without Box2D proxies), the
// steered body and a probe of its cell for coins every step, through the engine
// (BM_PeerFrame) and written straight against Box2D with everything on one static body
// (BM_PeerFramePlainBox2D). Read the two as a ratio from one run.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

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
constexpr int kWall = 1, kHand = 2, kPickable = 3, kRope = 4, kCoin = 5;
constexpr float kStep = 0.02f;
constexpr float kCoinRadius = 0.3f;
constexpr float kProbeRadius = 0.45f;

// A wall: its centre and whether it runs along x.
struct WallSpec {
    Vector2 at;
    bool horizontal;
    Vector2 Size() const { return horizontal ? Vector2{1.1f, 0.1f} : Vector2{0.1f, 1.1f}; }
};

// A depth-first carve over the grid, as the game's mazes are built.
std::vector<WallSpec> CarveMaze() {
    std::mt19937 random{7};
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
    std::vector<WallSpec> walls;
    for (int y = 0; y < kRows; ++y) {
        walls.push_back({{0, y + 0.5f}, false});
        for (int x = 0; x < kColumns; ++x)
            if (right[y * kColumns + x]) walls.push_back({{x + 1.0f, y + 0.5f}, false});
    }
    for (int x = 0; x < kColumns; ++x) {
        walls.push_back({{x + 0.5f, 0}, true});
        for (int y = 0; y < kRows; ++y)
            if (up[y * kColumns + x]) walls.push_back({{x + 0.5f, y + 1.0f}, true});
    }
    return walls;
}

// One coin in every fourth cell, at its centre.
std::vector<Vector2> CoinCells() {
    std::vector<Vector2> coins;
    for (int cell = 0; cell < kColumns * kRows; cell += 4)
        coins.push_back({static_cast<float>(cell % kColumns) + 0.5f,
                         static_cast<float>(cell / kColumns) + 0.5f});
    return coins;
}

// Where the steered body heads on frame `frame`: a target wandering about the maze.
Vector2 Target(int frame) {
    float t = static_cast<float>(frame) * 0.05f;
    return {10 + 9 * std::sin(t), 16 + 15 * std::cos(0.7f * t)};
}

Vector2 CellCentre(Vector2 p) {
    return {std::floor(p.x) + 0.5f, std::floor(p.y) + 0.5f};
}

struct MazeLevel {
    Engine engine;
    PhysicsSystem& physics = engine.AddSystem<PhysicsSystem>(nullptr);
    Rigidbody2D* hand = nullptr;
    EdgeCollider2D* rope = nullptr;
    std::vector<Vector2> ropePoints;

    explicit MazeLevel(bool coins = false) {
        // Walls only where the hand can meet them; the rope and the coins touch nothing.
        for (int a = 0; a < kLayerCount; ++a) {
            physics.SetLayerCollision(kRope, a, false);
            physics.SetLayerCollision(kCoin, a, false);
            physics.SetLayerCollision(kWall, a, a == kHand);
        }
        for (const WallSpec& w : CarveMaze()) {
            SceneObject& o = SceneObject::Create("wall");
            o.SetLayer(kWall);
            o.GetTransform().SetPosition(w.at);
            o.AddComponent<BoxCollider2D>().SetSize(w.Size());
        }
        if (coins)
            for (Vector2 at : CoinCells()) {
                SceneObject& o = SceneObject::Create("coin");
                o.SetLayer(kCoin);
                o.GetTransform().SetPosition(at);
                auto& c = o.AddComponent<CircleCollider2D>();
                c.SetRadius(kCoinRadius);
                c.SetTrigger(true);
            }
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
        engine.Step(kStep);
    }

    // Steer the hand at 8 units/s towards a target that wanders about the maze.
    void Steer(int frame) {
        hand->SetVelocity((Target(frame) - hand->Position()).Normalized() * 8.0f);
    }
};

void BM_MazeStepOneBody(benchmark::State& state) {
    MazeLevel level;
    int frame = 0;
    for (auto _ : state) {
        level.Steer(frame++);
        level.engine.Step(kStep);  // one frame, one physics step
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
        benchmark::DoNotOptimize(Physics2D::OverlapCircle(
            CellCentre(level.hand->Position()), kProbeRadius, overlaps, int32_t(1) << kPickable));
        level.engine.Step(kStep);
    }
}
BENCHMARK(BM_MazeStepWithRopeAndProbe)->Unit(benchmark::kMicrosecond);

void BM_PeerFrame(benchmark::State& state) {
    MazeLevel level(true);
    level.rope->SetEnabled(false);  // the scenario without the rope
    std::array<Collider2D*, 16> overlaps{};
    int frame = 0, found = 0;
    for (auto _ : state) {
        level.Steer(frame++);
        found += Physics2D::OverlapCircle(CellCentre(level.hand->Position()), kProbeRadius,
                                          overlaps, int32_t(1) << kCoin);
        level.engine.Step(kStep);
    }
    state.counters["coins_found_per_frame"] =
        benchmark::Counter(found, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PeerFrame)->Unit(benchmark::kMicrosecond);

// The peer frame by hand: walls and coins as fixtures of one static body (coins as sensors
// that touch nothing), the body steered by velocity, one world step, and the cell probe as
// a broadphase query with an exact overlap test of each coin found.
void BM_PeerFramePlainBox2D(benchmark::State& state) {
    b2World world({0, 0});
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    constexpr uint16 kWallBit = 1, kHandBit = 2, kCoinBit = 4;
    for (const WallSpec& w : CarveMaze()) {
        b2PolygonShape box;
        const Vector2 h = w.Size() * 0.5f;
        box.SetAsBox(h.x, h.y, {w.at.x, w.at.y}, 0);
        b2FixtureDef def;
        def.shape = &box;
        def.filter.categoryBits = kWallBit;
        def.filter.maskBits = kHandBit;
        ground->CreateFixture(&def);
    }
    for (Vector2 at : CoinCells()) {
        b2CircleShape coin;
        coin.m_p.Set(at.x, at.y);
        coin.m_radius = kCoinRadius;
        b2FixtureDef def;
        def.shape = &coin;
        def.isSensor = true;
        def.filter.categoryBits = kCoinBit;
        def.filter.maskBits = 0;
        ground->CreateFixture(&def);
    }
    b2BodyDef handDef;
    handDef.type = b2_dynamicBody;
    handDef.fixedRotation = true;
    handDef.position.Set(0.5f, 0.5f);
    b2Body* hand = world.CreateBody(&handDef);
    b2CircleShape circle;
    circle.m_radius = 0.1f;
    b2FixtureDef handFixture;
    handFixture.shape = &circle;
    handFixture.density = 1;
    handFixture.filter.categoryBits = kHandBit;
    handFixture.filter.maskBits = kWallBit;
    hand->CreateFixture(&handFixture);
    world.Step(kStep, 8, 3);

    struct Probe final : b2QueryCallback {
        b2CircleShape shape;
        b2Transform identity;
        int count = 0;
        bool ReportFixture(b2Fixture* f) override {
            if ((f->GetFilterData().categoryBits & kCoinBit) &&
                b2TestOverlap(f->GetShape(), 0, &shape, 0, f->GetBody()->GetTransform(), identity))
                ++count;
            return count < 16;
        }
    };
    int frame = 0, found = 0;
    for (auto _ : state) {
        const b2Vec2 p = hand->GetPosition();
        const Vector2 to = (Target(frame++) - Vector2{p.x, p.y}).Normalized() * 8.0f;
        hand->SetLinearVelocity({to.x, to.y});
        Probe probe;
        probe.identity.SetIdentity();
        const Vector2 c = CellCentre({p.x, p.y});
        probe.shape.m_p.Set(c.x, c.y);
        probe.shape.m_radius = kProbeRadius;
        world.QueryAABB(&probe, {{c.x - kProbeRadius, c.y - kProbeRadius},
                                 {c.x + kProbeRadius, c.y + kProbeRadius}});
        found += probe.count;
        world.Step(kStep, 8, 3);
    }
    state.counters["coins_found_per_frame"] =
        benchmark::Counter(found, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PeerFramePlainBox2D)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
