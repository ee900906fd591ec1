/*
 * Checks the life of pooled copies: a take hands out a parked copy or makes one, and a give-back
 * switches it off and parks it below the manager. Takes and give-backs are static calls that work
 * through the current manager, so a test makes one first, except where its absence is the subject.
 * Delayed returns are driven by running frames of known length. Most tests share a coin template;
 * the authored ones set up their own manager or go without.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "src/foundation/ObjectPoolManager.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;
using ropemaze::ObjectPoolManager;

// Counts its own creations, so a copy that was reused still shows 1 while one made anew or created
// twice would not.
class Coin : public engine::Component {
    ENGINE_TYPE(Coin)
public:
    void OnCreate() override { ++created; }
    int created = 0;
};

class ObjectPoolTest : public testing_support::EngineTest {
protected:
    ObjectPoolTest() {
        // The coin type is registered before a coin is copied, so that copies can be made with the
        // component.
        engine::TypeRegistry::RegisterComponent<Coin>();
        manager = &SceneObject::Create("pools").AddComponent<ObjectPoolManager>();
        prefab = &SceneObject::Create("coin");
        prefab->AddComponent<Coin>();
        prefab->SetActive(false);  // a template kept in the scene, as sound players are
    }
    // Returns the manager's own pool entry for the coin template, so look it up again after a
    // change instead of copying it.
    ropemaze::Pool& PoolOfPrefab() {
        int id = manager->GetPoolID(prefab);
        // A missing pool fails the test here instead of indexing the list with -1.
        if (id < 0) throw std::runtime_error("no pool for the coin template");
        return manager->poolList[static_cast<size_t>(id)];
    }

    ObjectPoolManager* manager = nullptr;
    SceneObject* prefab = nullptr;
};

TEST_F(ObjectPoolTest, TwoTakesAndAGiveBackThenTheParkedCopyIsReused) {
    SceneObject* first = ObjectPoolManager::Spawn(prefab);
    SceneObject* second =
        ObjectPoolManager::Spawn(prefab, Vector3{1, 2, 0}, engine::Quaternion::Identity());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_NE(first, prefab);
    for (SceneObject* copy : {first, second}) {
        EXPECT_TRUE(copy->ActiveSelf());
        // A copy in use has no parent; a parked one is a child of the manager, as checked after
        // the give-back below.
        EXPECT_EQ(copy->Parent(), nullptr);
    }
    EXPECT_EQ(second->GetTransform().Position(), (Vector3{1, 2, 0}));

    ObjectPoolManager::Unspawn(first);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(first->Parent(), &manager->Owner());
    EXPECT_EQ(PoolOfPrefab().activeList.size(), 1u);
    EXPECT_EQ(PoolOfPrefab().inactiveList.size(), 1u);

    SceneObject* third =
        ObjectPoolManager::Spawn(prefab, Vector3{5, 0, 0}, engine::Quaternion::Identity());
    EXPECT_EQ(third, first);
    EXPECT_TRUE(third->ActiveSelf());
    EXPECT_EQ(third->Parent(), nullptr);
    EXPECT_EQ(third->GetTransform().Position(), (Vector3{5, 0, 0}));
    ASSERT_NE(third->GetComponent<Coin>(), nullptr);
    EXPECT_EQ(third->GetComponent<Coin>()->created, 1);  // reused, not made again
    // Count covers copies in use and parked ones: the third take got the first copy back, so there
    // are still two.
    EXPECT_EQ(PoolOfPrefab().Count(), 2);
}

TEST_F(ObjectPoolTest, TimedTakeComesBackAfterItsDurationOfScaledTime) {
    SceneObject* copy = ObjectPoolManager::Spawn(prefab, 2.0f);
    // 1.9 s of the 2 s have passed. The ten frames at scale 0 add nothing, and one more frame of
    // 0.1 s completes the time.
    Frames(19, 0.1f);
    EXPECT_TRUE(copy->ActiveSelf());
    engine::Time::SetTimeScale(0);
    Frames(10, 0.1f);
    EXPECT_TRUE(copy->ActiveSelf());
    engine::Time::SetTimeScale(1);
    Frames(1, 0.1f);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(copy->Parent(), &manager->Owner());
    EXPECT_EQ(ObjectPoolManager::Spawn(prefab), copy);
}

TEST_F(ObjectPoolTest, GivingBackAnObjectNoPoolHandedOutDestroysIt) {
    // Gives the manager a pool to search, so the stranger is turned away by a real lookup and not
    // for want of pools.
    ObjectPoolManager::Spawn(prefab);
    auto& stranger = SceneObject::Create("stranger", &SceneObject::Create("parent"));
    Ref<SceneObject> ref(&stranger);
    ObjectPoolManager::Unspawn(&stranger);
    // The object is taken from its parent at once but destroyed with the next frame, so it can
    // still be read here.
    EXPECT_EQ(stranger.Parent(), nullptr);
    Frame();
    EXPECT_FALSE(ref);
    ObjectPoolManager::Unspawn(static_cast<SceneObject*>(nullptr));  // ignored
}

TEST_F(ObjectPoolTest, NewFillsUpToTheCountWithinTheCap) {
    struct Step {
        int count;
        int expectedTotal;
    };
    // 5, again 5 (nothing new), 2000 (over the cap: nothing), 3 (already more), 7 (two more).
    const Step steps[] = {{5, 5}, {5, 5}, {2000, 5}, {3, 5}, {7, 7}};
    for (const auto& s : steps) {
        // The count is a total to reach, not a number to add. A request above the cap of 1000 adds
        // nothing at all, rather than filling up to the cap.
        ObjectPoolManager::New(prefab, s.count);
        EXPECT_EQ(PoolOfPrefab().Count(), s.expectedTotal) << s.count;
    }
    for (const auto& copy : PoolOfPrefab().inactiveList) {
        EXPECT_FALSE(copy->ActiveSelf());
        EXPECT_EQ(copy->Parent(), &manager->Owner());
    }
    EXPECT_EQ(manager->poolList.size(), 1u);
    EXPECT_EQ(PoolOfPrefab().cap, 1000);
}

// The delayed return is queued for 1 s, then the copy is given back and taken again straight away.
// If the old entry survived, it would pull the copy from its new user during the 1.5 s that
// follow.
TEST_F(ObjectPoolTest, AnEarlierGiveBackCancelsTheDelayedOne) {
    const size_t queued = ObjectPoolManager::UnspawningQueue().size();  // shared by all managers
    SceneObject* copy = ObjectPoolManager::Spawn(prefab);
    ObjectPoolManager::Unspawn(copy, 1.0f);
    EXPECT_EQ(ObjectPoolManager::UnspawningQueue().size(), queued + 1);
    ObjectPoolManager::Unspawn(copy);
    EXPECT_EQ(ObjectPoolManager::UnspawningQueue().size(), queued);
    EXPECT_EQ(ObjectPoolManager::Spawn(prefab), copy);
    Frames(15, 0.1f);
    EXPECT_TRUE(copy->ActiveSelf());  // the cancelled return did not take it from its new user

    ObjectPoolManager::Unspawn(copy, 0.5f);
    // 0.6 s, just past the 0.5 s delay. With nothing to cancel it, the return happens and its
    // queue entry goes.
    Frames(6, 0.1f);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(ObjectPoolManager::UnspawningQueue().size(), queued);
}

TEST_F(ObjectPoolTest, ComponentFormsWorkOnTheComponentsObject) {
    Coin* coin = ObjectPoolManager::Spawn(prefab->GetComponent<Coin>());
    ASSERT_NE(coin, nullptr);
    EXPECT_NE(&coin->Owner(), prefab);
    ObjectPoolManager::Unspawn(coin);
    EXPECT_FALSE(coin->Owner().ActiveSelf());
    // The same component comes back, since the whole object is parked and reused, components
    // included.
    EXPECT_EQ(ObjectPoolManager::Spawn(prefab->GetComponent<Coin>()), coin);

    const size_t queued = ObjectPoolManager::UnspawningQueue().size();
    ObjectPoolManager::Unspawn(coin, 0.2f);  // not cancellable, but it does come back
    EXPECT_EQ(ObjectPoolManager::UnspawningQueue().size(), queued);
    // 0.3 s, past the delay of 0.2 s, although the queue did not grow.
    Frames(3, 0.1f);
    EXPECT_FALSE(coin->Owner().ActiveSelf());
}

TEST_F(ObjectPoolTest, MissingTemplatesAndPoollessTemplates) {
    engine::LogCapture log;
    EXPECT_EQ(ObjectPoolManager::Spawn(static_cast<SceneObject*>(nullptr)), nullptr);
    EXPECT_EQ(ObjectPoolManager::Spawn(static_cast<Coin*>(nullptr)), nullptr);
    // One line for each of the two null takes; both also return null instead of throwing.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);

    log.Clear();
    ObjectPoolManager::Spawn(prefab);
    EXPECT_TRUE(log.Lines().empty());  // the warning is off unless asked for
    // This object has no pool yet. The take makes one behind the coin's, which has id 0, so the
    // new id is 1.
    auto& other = SceneObject::Create("trap");
    manager->showUninitiatedPoolWarning = true;
    ObjectPoolManager::Spawn(&other);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text,
              "ObjectPoolManager: trying to spawn uninitiated object (trap), creating new pool");
    EXPECT_EQ(manager->GetPoolID(&other), 1);
}

TEST_F(ObjectPoolTest, CopiesDestroyedElsewhereAreNotHandedOut) {
    SceneObject* a = ObjectPoolManager::Spawn(prefab);
    SceneObject* b = ObjectPoolManager::Spawn(prefab);
    ObjectPoolManager::Unspawn(a);
    ObjectPoolManager::Unspawn(b);
    // The pool is not told, so its parked list still refers to the destroyed copy. The next take
    // has to pass over it and give out the other one.
    a->Destroy();  // e.g. gone with a scene it was moved into
    Frame();
    SceneObject* next = ObjectPoolManager::Spawn(prefab);
    EXPECT_EQ(next, b);
    // The dead entry no longer counts: one copy is left, and it is in use.
    EXPECT_EQ(PoolOfPrefab().Count(), 1);
}

using ObjectPoolAuthoredTest = testing_support::EngineTest;

TEST_F(ObjectPoolAuthoredTest, AuthoredPoolsArePrefilledAndCanOutliveTheScene) {
    auto& prefab = SceneObject::Create("player");
    prefab.SetActive(false);
    engine.Scenes().KeepAcrossScenes(prefab);  // the template must outlive the scene too

    auto& object = SceneObject::Create("pools");
    object.SetActive(false);  // fields are set before creation, as content does
    auto& manager = object.AddComponent<ObjectPoolManager>();
    manager.DontDestroy = true;
    ropemaze::Pool pool;
    pool.prefabObject = &prefab;
    // For an authored pool the cap is also the number of copies made in advance, hence three
    // parked copies below.
    pool.cap = 3;
    manager.poolList.push_back(pool);
    // Switching the object on is what creates the manager, and creation fills the pools; the
    // fields set above have to be there by then.
    object.SetActive(true);

    ASSERT_EQ(manager.poolList[0].inactiveList.size(), 3u);
    EXPECT_TRUE(manager.poolList[0].activeList.empty());
    EXPECT_EQ(object.ChildCount(), 3u);
    EXPECT_EQ(ObjectPoolManager::Instance(), &manager);

    // A scene change would take an ordinary object with it; the manager stays because of
    // DontDestroy, and its parked children stay with it.
    engine.Scenes().CreateScene("Next");
    Frame();
    ASSERT_EQ(ObjectPoolManager::Instance(), &manager);
    SceneObject* copy = ObjectPoolManager::Spawn(&prefab);
    EXPECT_EQ(copy, manager.poolList[0].activeList[0].Get());
    EXPECT_EQ(manager.poolList[0].inactiveList.size(), 2u);
}

TEST_F(ObjectPoolAuthoredTest, TemplateAssetsArePooledByAsset) {
    auto root = testing_support::MakeTempDir("ropemaze-pool");
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(root / "CoinPrefab.json")
        << R"({ "name": "CoinPrefab", "transform": { "position": [0, 0, 0] } })";
    engine::Resources::SetRoot(root);
    auto* coinTemplate = engine::Resources::Load<engine::Template>("CoinPrefab");
    ASSERT_NE(coinTemplate, nullptr);

    auto& manager = SceneObject::Create("pools").AddComponent<ObjectPoolManager>();
    SceneObject* copy =
        ObjectPoolManager::Spawn(coinTemplate, Vector3{0, 3, 0}, engine::Quaternion::Identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "CoinPrefab");
    EXPECT_EQ(copy->GetTransform().Position(), (Vector3{0, 3, 0}));
    // The pool belongs to the loaded asset itself; no object of the scene serves as the template
    // here.
    EXPECT_EQ(manager.GetPoolID(coinTemplate), 0);
    ObjectPoolManager::Unspawn(copy);
    EXPECT_EQ(ObjectPoolManager::Spawn(coinTemplate), copy);
    // With an error code, remove_all reports a failure without throwing, so leftover files do not
    // fail the test.
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

TEST_F(ObjectPoolAuthoredTest, WithoutAManagerTakesFailAndGiveBacksDestroy) {
    auto& prefab = SceneObject::Create("coin");
    engine::LogCapture log;
    EXPECT_EQ(ObjectPoolManager::Spawn(&prefab), nullptr);
    EXPECT_TRUE(log.Contains("no pool manager"));
    auto& loose = SceneObject::Create("loose");
    Ref<SceneObject> ref(&loose);
    // Without a manager there is no pool to return to, so the object is destroyed once the delay
    // is over; 0.3 s of frames cover it.
    ObjectPoolManager::Unspawn(&loose, 0.2f);
    Frames(3, 0.1f);
    EXPECT_FALSE(ref);
}

}  // namespace
