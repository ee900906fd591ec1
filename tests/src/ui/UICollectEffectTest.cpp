// The coin-fly effect from its shipped template, with the shared pool.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITypes.h"
#include "src/foundation/ObjectPoolManager.h"
#include "src/ui/GameUITypes.h"
#include "src/ui/UICollectEffect.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::RectTransform;
using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using ropemaze::ObjectPoolManager;
using ropemaze::UICollectEffect;

// These tests run the coin-fly effect from its template with a real object pool and tween system,
// advancing time by hand. Show takes start and end points as fractions of the coins' area,
// launches the coins and reports through three callbacks: before the start, at each arrival and at
// the end. Flying coins are active children of the effect's parent rectangle, and landed ones go
// back to the pool, so the tests follow a coin by looking at both places. The fixture registers
// types and creates the pool before it instantiates the effect.
class UICollectEffectTest : public testing_support::EngineTest {
protected:
    UICollectEffectTest() {
        engine::RegisterRenderTypes();
        engine::RegisterUITypes();
        ropemaze::RegisterGameUITypes();
        engine.AddSystem<engine::TweenSystem>();
        pools = &SceneObject::Create("pools").AddComponent<ObjectPoolManager>();
        auto* prefab = engine::Resources::Load<engine::Template>("UI/UICollectEffect");
        EXPECT_NE(prefab, nullptr);
        effect = engine::Instantiate(*prefab)->GetComponent<UICollectEffect>();
        parent = effect->rct_coinsParent.Get();
        const engine::UIRect area = parent->Rect();
        from = {0.5f, 0.25f};
        to = {0.1f, 0.9f};
        // Show takes fractions while coins are placed in the parent's units, so the tests need
        // both forms. In an area of 1000 by 2000, from becomes {500, 500} and to becomes {100,
        // 1800}.
        start = {area.width * from.x, area.height * from.y};
        end = {area.width * to.x, area.height * to.y};
        // A fixed seed makes the random spread and flight times repeat from run to run.
        engine::Random::Seed(12345);
    }

    // Coins now flying: active children of the coins' parent.
    std::vector<SceneObject*> Flying() const {
        // The list follows child order. It is a snapshot, so a coin that lands later stays in it.
        std::vector<SceneObject*> out;
        SceneObject& p = parent->Owner();
        for (size_t i = 0; i < p.ChildCount(); ++i)
            if (p.Child(i).ActiveSelf()) out.push_back(&p.Child(i));
        return out;
    }
    ropemaze::Pool& CoinPool() {
        // The pool comes into being with the first coin, so this may be called only after a Show
        // that made one, and while effect is still alive.
        int id = pools->GetPoolID(effect->go_coin.Get());
        // A missing pool fails the test here instead of indexing the list with -1.
        if (id < 0) throw std::runtime_error("no pool for the flying coin");
        return pools->poolList[static_cast<size_t>(id)];
    }
    static Vector2 At(SceneObject* coin) { return RectTransform::Of(*coin)->AnchoredPosition(); }
    static bool Near(Vector2 a, Vector2 b) {
        return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f;
    }
    // Runs frames of `step` seconds until `done` or `seconds` have passed.
    void RunUntil(const bool& done, float seconds, float step = 1.0f / 60.0f) {
        // done is taken by reference so that a callback setting the caller's flag ends the loop; a
        // copy would never change. The loop also ends when time runs out, so callers still have to
        // check the flag.
        for (float t = 0; t < seconds && !done; t += step) Frame(step);
    }

    ObjectPoolManager* pools = nullptr;
    UICollectEffect* effect = nullptr;
    RectTransform* parent = nullptr;
    Vector2 from, to, start, end;
};

TEST_F(UICollectEffectTest, OneCoinBurstsFliesToTheEndThenReportsIndexZeroAndCompletion) {
    auto* icon = engine::Resources::Load<engine::Sprite>("UI/Engine/button");
    ASSERT_NE(icon, nullptr);
    std::vector<std::string> heard;
    bool done = false;
    effect->Show(
        from, to, icon, 1,
        [&] {
            heard.push_back("before");
            // An ID of -1 means that no pool exists for this coin yet, which proves the callback
            // runs before anything is spawned.
            EXPECT_EQ(pools->GetPoolID(effect->go_coin.Get()), -1);  // no coin made yet
        },
        [&](int i) {
            heard.push_back("coin " + std::to_string(i));
            // A failed ASSERT leaves only this callback, not the test. It also shows that the coin
            // is still active while its arrival is reported.
            ASSERT_EQ(Flying().size(), 1u);
            EXPECT_TRUE(Near(At(Flying()[0]), end));  // it has arrived when it is reported
        },
        [&] {
            heard.push_back("done");
            done = true;
        });
    ASSERT_EQ(Flying().size(), 1u);
    // The pointer is kept because the coin drops out of Flying once it lands, yet the pooled
    // object can still be inspected.
    SceneObject* coin = Flying()[0];
    EXPECT_EQ(coin->GetComponent<engine::Image>()->GetSprite(), icon);
    EXPECT_EQ(coin->GetTransform().LocalScale(), engine::Vector3::One());
    EXPECT_TRUE(Near(At(coin), start));

    // Four steps of 0.125 make exactly 0.5 seconds, with no rounding error.
    Frames(4, 0.125f);  // the burst: within RangeBloom of the start on each axis
    const Vector2 burst = At(coin);
    EXPECT_LE(std::abs(burst.x - start.x), effect->RangeBloom);
    EXPECT_LE(std::abs(burst.y - start.y), effect->RangeBloom);
    // Without this, a coin that never moved would satisfy both range checks.
    EXPECT_FALSE(Near(burst, start));
    EXPECT_EQ(heard, (std::vector<std::string>{"before"}));
    // This brings the total to 0.875 seconds, and no arrival may have been reported by then.
    Frames(3, 0.125f);  // less than the shortest flight
    EXPECT_EQ(heard.size(), 1u);

    RunUntil(done, 2.0f);
    EXPECT_EQ(heard, (std::vector<std::string>{"before", "coin 0", "done"}));
    EXPECT_FALSE(coin->ActiveSelf());
    // On landing, the coin is moved from the effect's parent to the pool's object as well as
    // switched off.
    EXPECT_EQ(coin->Parent(), &pools->Owner());
    EXPECT_EQ(effect->CoinCount(), 1);
}

TEST_F(UICollectEffectTest, TwelveCoinsReportIndicesInArrivalOrderNotCreationOrder) {
    std::vector<int> indices;
    // The callback passes only a running number, so the test works out for itself which coin
    // landed by matching positions.
    std::vector<size_t> arrivedCoins;  // creation index of each arrival, in arrival order
    std::vector<SceneObject*> created;
    bool done = false;
    effect->Show(
        from, to, nullptr, 12, nullptr,
        [&](int i) {
            indices.push_back(i);
            // The arriving coin is the one at the end point that has not arrived before.
            for (size_t c = 0; c < created.size(); ++c) {
                // Coins already noted are skipped, so one coin cannot be recorded twice, and the
                // break limits each callback to one entry.
                if (created[c]->ActiveSelf() && Near(At(created[c]), end) &&
                    std::find(arrivedCoins.begin(), arrivedCoins.end(), c) == arrivedCoins.end()) {
                    arrivedCoins.push_back(c);
                    break;
                }
            }
        },
        [&] { done = true; });
    // The callback above reads this list by reference. Filling it after Show returns is early
    // enough, because arrivals come only in later frames.
    created = Flying();
    ASSERT_EQ(created.size(), 12u);
    // Without an icon a coin keeps the template's picture.
    const auto* tmpl = effect->go_coin->Root().GetComponent<engine::Image>();
    ASSERT_NE(tmpl->GetSprite(), nullptr);
    EXPECT_EQ(created[0]->GetComponent<engine::Image>()->GetSprite(), tmpl->GetSprite());

    // Small frames, so no two coins land in the same frame.
    RunUntil(done, 3.0f, 1.0f / 1000.0f);
    // RunUntil may have stopped on its time limit, and the lists below are complete only if the
    // effect finished.
    ASSERT_TRUE(done);
    std::vector<int> expected(12);
    std::iota(expected.begin(), expected.end(), 0);
    // The reported numbers count arrivals from 0 to 11, whichever coin lands.
    EXPECT_EQ(indices, expected);
    ASSERT_EQ(arrivedCoins.size(), 12u);
    std::vector<size_t> creationOrder(12);
    std::iota(creationOrder.begin(), creationOrder.end(), size_t{0});
    // An arrival order equal to 0 to 11 would mean the coins landed just as they were created.
    EXPECT_NE(arrivedCoins, creationOrder);  // each coin flies in its own time
    EXPECT_TRUE(Flying().empty());
    EXPECT_EQ(CoinPool().inactiveList.size(), 12u);
}

TEST_F(UICollectEffectTest, NoCoinsRunsTheStartAndCompletesAtOnce) {
    // A negative count is treated like zero.
    for (int count : {0, -3}) {
        std::vector<std::string> heard;
        engine::Sequence s = effect->Show(
            from, to, nullptr, count, [&] { heard.push_back("before"); },
            [&](int) { heard.push_back("coin"); }, [&] { heard.push_back("done"); });
        EXPECT_TRUE(Flying().empty()) << count;
        // No pool was made, so an empty show leaves the pool manager untouched. This also lets the
        // second pass make the same check.
        EXPECT_EQ(pools->GetPoolID(effect->go_coin.Get()), -1) << count;
        Frame();
        EXPECT_EQ(heard, (std::vector<std::string>{"before", "done"})) << count;
        // The returned sequence has already ended after one frame, so a caller can hold it without
        // waiting on anything.
        EXPECT_FALSE(s.IsActive()) << count;
    }
}

TEST_F(UICollectEffectTest, ASecondShowReusesTheCoinsAndCountsArrivalsAfresh) {
    bool done = false;
    effect->Show(from, to, nullptr, 3, nullptr, nullptr, [&] { done = true; });
    std::vector<SceneObject*> first = Flying();
    // The first show has to finish, because coins can be reused only once they are back in the
    // inactive list.
    RunUntil(done, 3.0f);
    ASSERT_TRUE(done);
    EXPECT_EQ(CoinPool().inactiveList.size(), 3u);

    done = false;
    std::vector<int> indices;
    // from and to are swapped, so this show starts at the position held in end.
    effect->Show(
        to, from, nullptr, 3, nullptr, [&](int i) { indices.push_back(i); }, [&] { done = true; });
    std::vector<SceneObject*> second = Flying();
    ASSERT_EQ(second.size(), 3u);
    for (SceneObject* coin : second) {
        EXPECT_NE(std::find(first.begin(), first.end(), coin), first.end());
        EXPECT_TRUE(Near(At(coin), end));  // reused coins start from the new start point
    }
    // Count includes coins in the air: still 3 while all three fly, where new coins would have
    // made it 6.
    EXPECT_EQ(CoinPool().Count(), 3);
    RunUntil(done, 3.0f);
    // A counter carried over from the first show would have reported 3, 4 and 5.
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(CoinPool().inactiveList.size(), 3u);
}

TEST_F(UICollectEffectTest, AnEffectDestroyedMidFlightRunsNoLateCallbacks) {
    int heard = 0;
    effect->Show(
        from, to, nullptr, 3, nullptr, [&](int) { ++heard; }, [&] { ++heard; });
    Frames(30);
    // The pool is looked up before the effect is destroyed, because CoinPool reads the effect's
    // coin template.
    ropemaze::Pool& pool = CoinPool();
    effect->Owner().Destroy();  // the scene ends with coins in the air
    effect = nullptr;
    // The extra frames give any tween that outlived the effect time to call back into heard.
    Frames(180);
    EXPECT_EQ(heard, 0);
    // Destroyed coins also leave the pool's count, so a later show cannot be handed a dead object.
    EXPECT_EQ(pool.Count(), 0);  // the flying coins went with their parent
}

TEST_F(UICollectEffectTest, CallersCanWaitOnTheReturnedSequence) {
    std::vector<std::string> heard;
    engine::Sequence outer = engine::Sequence::Create();
    // Show's sequence is nested as one step of outer, so the appended callback has to wait until
    // both coins have landed.
    outer
        .Append(effect->Show(from, to, nullptr, 2, nullptr,
                             [&](int i) { heard.push_back("coin " + std::to_string(i)); }))
        .AppendCallback([&] { heard.push_back("after"); });
    bool finished = false;
    // The flag is set by the outer sequence, so the loop runs on past the last coin until "after"
    // has been recorded.
    outer.OnComplete([&] { finished = true; });
    RunUntil(finished, 3.0f);
    EXPECT_EQ(heard, (std::vector<std::string>{"coin 0", "coin 1", "after"}));
}

}  // namespace
