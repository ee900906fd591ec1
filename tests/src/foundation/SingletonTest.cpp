/*
 * Checks the one registration slot that each class derived from ropemaze::Singleton has: which
 * instance fills it, what empties it, and how Instance() fills it again by searching the scene.
 * The tests attach small components to scene objects and run a frame wherever an object's
 * destruction has to be complete before the next check. HasInstance() reports the slot alone,
 * while Instance() may search and register what it finds, so the order of these two calls matters.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "src/foundation/Singleton.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::SceneObject;

class Manager : public ropemaze::Singleton<Manager> {
    ENGINE_TYPE(Manager)
};

class OtherManager : public ropemaze::Singleton<OtherManager> {
    ENGINE_TYPE(OtherManager)
};

// A manager every scene carries; only the first one lives on.
class SceneManagerCopy : public ropemaze::Singleton<SceneManagerCopy> {
    ENGINE_TYPE(SceneManagerCopy)
public:
    // Runs while the component is being added, so kept already holds the answer when AddComponent
    // returns.
    void OnCreate() override { kept = KeepFirstAcrossScenes(); }
    bool kept = false;
};

using SingletonTest = testing_support::EngineTest;

TEST_F(SingletonTest, FirstCreatedStaysRegisteredUntilItIsDestroyed) {
    auto& first = SceneObject::Create("first").AddComponent<Manager>();
    auto& second = SceneObject::Create("second").AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), &first);

    second.Owner().Destroy();
    Frame();
    EXPECT_EQ(Manager::Instance(), &first);

    // Created while first still holds the slot, so third stays unregistered and the slot is empty
    // once first is gone.
    auto& third = SceneObject::Create("third").AddComponent<Manager>();
    first.Owner().Destroy();
    Frame();
    // Must be read before Instance(), whose search would fill the slot.
    EXPECT_FALSE(Manager::HasInstance());
    EXPECT_EQ(Manager::Instance(), &third);  // found again by the next access
    EXPECT_TRUE(Manager::HasInstance());
}

TEST_F(SingletonTest, NothingToFindGivesNull) {
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_FALSE(Manager::HasInstance());
}

TEST_F(SingletonTest, InactiveInstanceIsFoundOnlyWhenNoActiveOneExists) {
    auto& sleeperObject = SceneObject::Create("sleeper");
    // Switched off before the component is added; the other way round the component would register
    // itself and no search would be tested.
    sleeperObject.SetActive(false);
    auto& sleeper = sleeperObject.AddComponent<Manager>();
    // Never activated, so it never registered itself; the scene walk still finds it.
    EXPECT_EQ(Manager::Instance(), &sleeper);

    // With an active one present and the slot empty, the active search wins over the
    // first-in-scene walk, even though the inactive one comes first under the roots.
    sleeperObject.Destroy();
    Frame();
    auto& hiddenObject = SceneObject::Create("hidden");
    hiddenObject.SetActive(false);
    auto& hidden = hiddenObject.AddComponent<Manager>();
    // holder takes the slot so that awake cannot. Destroying holder then leaves an empty slot with
    // one inactive and one active candidate.
    auto& holder = SceneObject::Create("holder").AddComponent<Manager>();  // registers
    auto& awake = SceneObject::Create("awake").AddComponent<Manager>();
    holder.Owner().Destroy();
    Frame();
    EXPECT_EQ(Manager::Instance(), &awake);
    EXPECT_NE(Manager::Instance(), &hidden);
}

TEST_F(SingletonTest, InstanceInsideAnInactiveChildIsFound) {
    auto& root = SceneObject::Create("root");
    auto& child = SceneObject::Create("child", &root);
    child.SetActive(false);
    // nested is not switched off itself, only its parent is, so the search has to go down through
    // an inactive object.
    auto& nested = SceneObject::Create("nested", &child).AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), &nested);
}

TEST_F(SingletonTest, EachClassHasItsOwnSlot) {
    auto& manager = SceneObject::Create("m").AddComponent<Manager>();
    EXPECT_EQ(OtherManager::Instance(), nullptr);
    auto& other = SceneObject::Create("o").AddComponent<OtherManager>();
    EXPECT_EQ(Manager::Instance(), &manager);
    EXPECT_EQ(OtherManager::Instance(), &other);
}

TEST_F(SingletonTest, DestroyOfAnUnregisteredInstanceLeavesTheSlot) {
    auto& first = SceneObject::Create("first").AddComponent<Manager>();
    auto& second = SceneObject::Create("second").AddComponent<Manager>();
    // Destroys the component rather than its owner, and the slot is checked with no frame in
    // between.
    second.Destroy();
    EXPECT_EQ(Manager::Instance(), &first);
    first.Destroy();
    EXPECT_FALSE(Manager::HasInstance());
    // The object itself is untouched: only the registration went.
    EXPECT_FALSE(first.IsDestroying());
}

TEST_F(SingletonTest, SlotReadsEmptyWhenTheSceneGoes) {
    SceneObject::Create("m").AddComponent<Manager>();
    engine.Scenes().CreateScene("Next");
    EXPECT_FALSE(Manager::HasInstance());
    EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST_F(SingletonTest, KeptFirstInstanceOutlivesItsSceneAndLaterCopiesLoseTheirObject) {
    auto& first = SceneObject::Create("first").AddComponent<SceneManagerCopy>();
    EXPECT_TRUE(first.kept);
    // A Ref tests false once its target is destroyed, so survival can be checked without using a
    // dangling reference.
    const engine::Ref<SceneManagerCopy> firstRef(&first);

    engine.Scenes().CreateScene("Next");
    ASSERT_TRUE(firstRef) << "kept across the scene change";
    auto& copy = SceneObject::Create("copy").AddComponent<SceneManagerCopy>();
    EXPECT_FALSE(copy.kept);
    const engine::Ref<SceneObject> copyObject(&copy.Owner());
    // Completes the destruction of the copy's object, so copy must not be used after this frame.
    Frame();
    EXPECT_FALSE(copyObject) << "the copy's whole object is destroyed";
    EXPECT_EQ(SceneManagerCopy::Instance(), firstRef.Get());
}

}  // namespace
