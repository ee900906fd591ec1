/*
 * Drives scene objects through engine frames and checks which lifecycle hooks run, and in what
 * order. Recorder components append to the shared gCalls list, which the fixture empties before a
 * test body starts. A test builds objects, steps time with Frame, then compares the list; clearing
 * it midway limits the comparison to what follows. Passing 0.0f runs a frame without a physics
 * step, which keeps the expected lists short. The later tests use the same fixture for dispatch
 * counts, the physics rate, reparenting and scene replacement.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

std::vector<std::string> gCalls;

// The tag is read when a hook runs, not when the component is added, so a test can rename a
// recorder before its object is activated and see the new name in the log.
class Recorder : public Component {
    ENGINE_TYPE(Recorder)
public:
    std::string tag = "r";
    void OnCreate() override { gCalls.push_back(tag + ":create"); }
    void OnEnable() override { gCalls.push_back(tag + ":enable"); }
    void OnStart() override { gCalls.push_back(tag + ":start"); }
    void OnUpdate() override { gCalls.push_back(tag + ":update"); }
    void OnPhysicsStep() override { gCalls.push_back(tag + ":physics"); }
    void OnAfterFrame() override { gCalls.push_back(tag + ":after"); }
    void OnDisable() override { gCalls.push_back(tag + ":disable"); }
    void OnDestroy() override { gCalls.push_back(tag + ":destroy"); }
};

// Overrides no per-frame hook, so it must never be listed for one.
class Quiet : public Component {
    ENGINE_TYPE(Quiet)
};

class LifecycleTest : public testing_support::EngineTest {
protected:
    // gCalls is a global and outlives the fixture, so entries left by one test would otherwise
    // show up in the next.
    LifecycleTest() { gCalls.clear(); }
};

TEST_F(LifecycleTest, ActiveObjectRunsCreateAndEnableAtOnceStartBeforeFirstStep) {
    auto& obj = SceneObject::Create("a");
    obj.AddComponent<Recorder>();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r:create", "r:enable"}));
    gCalls.clear();
    // Start comes ahead of the physics step as well as the update, so a component's OnPhysicsStep
    // can rely on its OnStart having run.
    Frame(0.02f);  // exactly one physics step
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r:start", "r:physics", "r:update", "r:after"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersCreationUntilFirstActivation) {
    auto& obj = SceneObject::Create("a");
    obj.SetActive(false);
    auto& r = obj.AddComponent<Recorder>();
    Frame();
    EXPECT_TRUE(gCalls.empty());
    EXPECT_FALSE(r.IsActiveAndEnabled());
    obj.SetActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r:create", "r:enable"}));
    // Creation happens once per component: switching the object off and on again adds only a
    // disable and an enable.
    obj.SetActive(false);
    obj.SetActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r:create", "r:enable", "r:disable", "r:enable"}));
}

TEST_F(LifecycleTest, ChildOfInactiveParentIsCreatedWhenParentActivates) {
    auto& parent = SceneObject::Create("p");
    parent.SetActive(false);
    auto& child = SceneObject::Create("c", &parent);
    child.AddComponent<Recorder>().tag = "c";
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    parent.SetActive(true);
    // The tag was set after AddComponent, and creation ran at activation, so it shows "c".
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c:create", "c:enable"}));
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotEnabledOrStarted) {
    auto& obj = SceneObject::Create("a");
    // The object is made inactive first because AddComponent on an active one runs create and
    // enable at once, which would leave no time to disable the component.
    obj.SetActive(false);
    auto& r = obj.AddComponent<Recorder>();
    r.SetEnabled(false);
    obj.SetActive(true);
    Frame();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r:create"}));
    r.SetEnabled(true);
    // Enabling calls OnEnable at once, while OnStart waits for the next frame. With no time
    // passing there is no physics entry between start and update.
    Frame(0.0f);
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"r:create", "r:enable", "r:start", "r:update", "r:after"}));
}

TEST_F(LifecycleTest, DestructionTakesEffectAtTheEndOfTheFrame) {
    auto& parent = SceneObject::Create("p");
    auto& child = SceneObject::Create("c", &parent);
    child.AddComponent<Recorder>();
    // These references turn false when their target is gone, so they can be tested after the
    // frame, when the plain references child and parent's view of it can no longer be relied on.
    Ref<SceneObject> childRef(&child);
    Ref<Recorder> recRef(child.GetComponent<Recorder>());
    Frame();
    gCalls.clear();
    child.Destroy();
    EXPECT_TRUE(childRef);  // still there until the frame ends
    EXPECT_EQ(parent.ChildCount(), 1u);
    EXPECT_TRUE(child.IsDestroying());
    // An object marked for destruction still takes part in the current frame: its update and after
    // hooks run first, then disable and destroy, and only then does the parent lose the child.
    Frame(0.0f);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recRef);
    EXPECT_EQ(parent.ChildCount(), 0u);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r:update", "r:after", "r:disable", "r:destroy"}));
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    auto& obj = SceneObject::Create("a");
    auto& r = obj.AddComponent<Recorder>();
    SceneObject::Destroy(r);
    Frame(0.0f);
    EXPECT_EQ(obj.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(obj.ComponentCount(), 0u);
    // Only the last entry is compared, because create, enable and the frame's own hooks come
    // before it in the list.
    EXPECT_EQ(gCalls.back(), "r:destroy");
}

TEST_F(LifecycleTest, NeverCreatedComponentGetsNoDestroyHook) {
    auto& obj = SceneObject::Create("a");
    obj.SetActive(false);
    obj.AddComponent<Recorder>();
    // OnCreate never ran, as the object was inactive throughout, so there is nothing for OnDestroy
    // to undo and no hook is called.
    obj.Destroy();
    Frame();
    EXPECT_TRUE(gCalls.empty());
}

// Adds one Recorder to its own object from inside an update. The done flag keeps later frames from
// adding another.
class Spawner : public Component {
    ENGINE_TYPE(Spawner)
public:
    bool done = false;
    void OnUpdate() override {
        if (done) return;
        done = true;
        Owner().AddComponent<Recorder>();
    }
};

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    auto& obj = SceneObject::Create("a");
    obj.AddComponent<Spawner>();
    // Create and enable run inside the AddComponent call, in the middle of this frame. The new
    // component gets no start, update or after hook until the next one.
    Frame(0.0f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r:create", "r:enable"}));
    gCalls.clear();
    Frame(0.0f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r:start", "r:update", "r:after"}));
}

TEST_F(LifecycleTest, ComponentsWithoutFrameHooksAreNotListed) {
    for (int i = 0; i < 10; ++i) SceneObject::Create("q").AddComponent<Quiet>();
    Frame();
    EXPECT_EQ(engine.Dispatch().Count(ComponentDispatch::kUpdate), 0u);
    SceneObject::Create("r").AddComponent<Recorder>();
    Frame();
    EXPECT_EQ(engine.Dispatch().Count(ComponentDispatch::kUpdate), 1u);
}

TEST_F(LifecycleTest, PhysicsStepsFollowScaledTimeAtFixedRate) {
    SceneObject::Create("a").AddComponent<Recorder>();
    // Gets create, enable and start out of the way without using up any physics time, so the count
    // below begins from zero.
    Frame(0.0f);
    gCalls.clear();
    Frames(10, 0.01f);  // 0.1 s: five steps
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "r:physics"), 5);
    gCalls.clear();
    Time::SetTimeScale(0);
    // Half a second of frame time passes, but at scale 0 none of it counts as scaled time, so no
    // step falls due.
    Frames(10, 0.05f);
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "r:physics"), 0);
}

TEST_F(LifecycleTest, ReparentKeepsWorldPositionOrLocal) {
    auto& a = SceneObject::Create("a");
    a.GetTransform().SetPosition({10, 0, 0});
    a.GetTransform().SetLocalScale({2, 2, 2});
    auto& b = SceneObject::Create("b");
    b.GetTransform().SetPosition({1, 1, 0});
    // Keeping the world position makes the local one change: the parent sits at x = 10 with scale
    // 2, so local x = (1 - 10) / 2 = -4.5.
    b.SetParent(&a, true);
    EXPECT_NEAR(b.GetTransform().Position().x, 1, 1e-5);
    EXPECT_NEAR(b.GetTransform().LocalPosition().x, -4.5, 1e-5);
    auto& c = SceneObject::Create("c");
    c.GetTransform().SetPosition({1, 0, 0});
    // Keeping the local position moves the object in the world: x = 10 + 2 * 1 = 12.
    c.SetParent(&a, false);
    EXPECT_NEAR(c.GetTransform().Position().x, 12, 1e-5);
    EXPECT_EQ(&c.Parent()->GetTransform(), &a.GetTransform());
    EXPECT_EQ(a.ChildCount(), 2u);
    EXPECT_EQ(c.SiblingIndex(), 1u);
}

TEST_F(LifecycleTest, KeptObjectsSurviveSceneReplacement) {
    auto& kept = SceneObject::Create("kept");
    auto& gone = SceneObject::Create("gone");
    Ref<SceneObject> keptRef(&kept), goneRef(&gone);
    engine.Scenes().KeepAcrossScenes(kept);
    // Replacing the scene removes its objects within this call. No frame is needed, unlike with
    // Destroy.
    engine.Scenes().CreateScene("Next");
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(goneRef);
    EXPECT_EQ(engine.Scenes().ActiveScene().Name(), "Next");
}

}  // namespace
