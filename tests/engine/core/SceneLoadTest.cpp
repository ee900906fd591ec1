/*
 * Exercises scene loading from JSON, both at once and spread over frames, and checks that the
 * current scene stays until the new one is ready. An asynchronous load reads the file, builds the
 * roots within a budget per frame, then waits at 0.9 progress until activation is allowed.
 * Creation hooks run only at activation, which Probe::CreationLog makes visible. A load that fails
 * ends as done and failed, logs the reason and leaves the current scene in place.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/core/ContentTestTypes.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using namespace content_test;

namespace {

class SceneLoadTest : public testing_support::EngineTest {
protected:
    SceneLoadTest() {
        RegisterContentTestTypes();
        // The first root refers to id 2, which lies in the second, so the reference can be set
        // only after both are built. Hidden starts inactive and has its creation put off.
        res.Write("Scenes/GameScene.json", R"({ "roots": [
          { "name": "Controller", "components": [ { "type": "Probe", "label": "controller", "peer": { "ref": 2 } } ] },
          { "name": "Hand", "children": [ { "name": "Head", "components": [ { "type": "Probe", "id": 2, "label": "head" } ] } ] },
          { "name": "Hidden", "active": false, "components": [ { "type": "Probe", "label": "hidden" } ] } ] })");
    }
    testing_support::TempResources res;
};

TEST_F(SceneLoadTest, AsyncLoadReportsProgressHoldsActivationThenReplacesTheScene) {
    auto& old = SceneObject::Create("old");
    auto& kept = SceneObject::Create("kept");
    engine.Scenes().KeepAcrossScenes(kept);
    Ref<SceneObject> oldRef(&old), keptRef(&kept);

    auto load = engine.Scenes().LoadSceneAsync("GameScene");
    // Set before the first frame runs, so the load has no chance to activate on its own.
    load->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(load->Progress(), 0);
    std::vector<float> progress;
    for (int i = 0; i < 5; ++i) {
        Frame();
        progress.push_back(load->Progress());
    }
    // Rises, then stops at 0.9 while activation is held; nothing of the new scene has run.
    EXPECT_GT(progress[0], 0);
    EXPECT_LT(progress[0], 0.9f);
    EXPECT_FLOAT_EQ(progress[4], 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_TRUE(Probe::CreationLog().empty());
    // The old scene stays whole while the new one waits, so holding activation leaves nothing half
    // replaced.
    EXPECT_TRUE(oldRef);
    EXPECT_NE(engine.Scenes().ActiveScene().Name(), "GameScene");

    load->allowSceneActivation = true;
    // The building is already done, so one frame is enough to swap the scenes and run the creation
    // hooks.
    Frame();
    EXPECT_TRUE(load->IsDone());
    EXPECT_FALSE(load->Failed());
    EXPECT_FLOAT_EQ(load->Progress(), 1);
    Scene& scene = engine.Scenes().ActiveScene();
    EXPECT_EQ(scene.Name(), "GameScene");
    ASSERT_EQ(scene.RootCount(), 3u);
    EXPECT_EQ(scene.Root(0).Name(), "Controller");
    EXPECT_FALSE(oldRef);
    EXPECT_TRUE(keptRef);
    // Active objects ran creation, roots in order, each seeing references across roots set.
    EXPECT_EQ(Probe::CreationLog(), (std::vector<std::string>{"controller", "head"}));
    auto* controller = scene.Root(0).GetComponent<Probe>();
    // Recorded inside the creation hook, so it shows that references were set before any hook ran
    // and not just by the end of the load.
    EXPECT_EQ(controller->peerLabelAtCreate, "head");
    EXPECT_EQ(controller->peer.Get(), scene.Root(1).Find("Head")->GetComponent<Probe>());
    EXPECT_EQ(scene.FindFirst<Probe>(), controller);
    // Activation outside the load runs the creation that was put off for this root.
    scene.Root(2).SetActive(true);
    EXPECT_EQ(Probe::CreationLog().back(), "hidden");
}

TEST_F(SceneLoadTest, SynchronousLoadBuildsAtOnce) {
    Scene* scene = engine.Scenes().LoadScene("GameScene");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(&engine.Scenes().ActiveScene(), scene);
    EXPECT_EQ(scene->RootCount(), 3u);
    // Two and not three, because the Probe on the inactive root has not been created yet.
    EXPECT_EQ(Probe::CreationLog().size(), 2u);
}

TEST_F(SceneLoadTest, MissingOrBadSceneFailsAndLeavesTheCurrentScene) {
    // The file is valid JSON, but its component type is not a registered one, so this case fails
    // on content while NoSuchScene fails on a missing file.
    res.Write("Scenes/Broken.json",
              R"({ "roots": [ { "name": "x", "components": [ { "type": "Nope" } ] } ] })");
    auto& current = SceneObject::Create("current");
    Ref<SceneObject> currentRef(&current);
    for (const char* name : {"NoSuchScene", "Broken"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        auto load = engine.Scenes().LoadSceneAsync(name);
        Frames(3);
        EXPECT_TRUE(load->IsDone());
        EXPECT_TRUE(load->Failed());
        EXPECT_TRUE(currentRef);
        EXPECT_TRUE(log.Contains(std::string(name) + ".json"));
        // The synchronous call reports the same failure through a null result and also keeps the
        // current scene.
        EXPECT_EQ(engine.Scenes().LoadScene(name), nullptr);
        EXPECT_TRUE(currentRef);
    }
    EXPECT_TRUE(Probe::CreationLog().empty());
}

TEST_F(SceneLoadTest, BigScenesAreBuiltOverSeveralFrames) {
    // Six roots; the first refers to the last, which is built three frames later.
    std::string roots =
        R"({ "name": "r0", "components": [ { "type": "Probe", "label": "r0", "peer": { "ref": 5 } } ] })";
    for (int i = 1; i < 6; ++i)
        roots += R"(, { "name": "r)" + std::to_string(i) +
                 R"(", "components": [ { "type": "Probe", "id": )" + std::to_string(i) +
                 R"(, "label": "r)" + std::to_string(i) + R"(" } ] })";
    res.Write("Scenes/Big.json", R"({ "roots": [ )" + roots + " ] }");
    // Two roots per frame spreads the six over three frames, after one frame for reading the file.
    engine.Scenes().SetLoadBudget(2);
    auto load = engine.Scenes().LoadSceneAsync("Big");
    load->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 6; ++i) {
        Frame();
        progress.push_back(load->Progress());
    }
    // Reading accounts for the first 0.1 and building for the next 0.8, in proportion to the roots
    // built: two of six give about 0.367, four of six about 0.633, and all six 0.9. The last 0.1
    // comes with activation.
    EXPECT_NEAR(progress[0], 0.1f, 1e-6);  // file read
    EXPECT_NEAR(progress[1], 0.1f + 0.8f * 2 / 6, 1e-6);
    EXPECT_NEAR(progress[2], 0.1f + 0.8f * 4 / 6, 1e-6);
    EXPECT_FLOAT_EQ(progress[3], 0.9f);
    EXPECT_FLOAT_EQ(progress[5], 0.9f);
    EXPECT_TRUE(Probe::CreationLog().empty());
    load->allowSceneActivation = true;
    Frame();
    ASSERT_TRUE(load->IsDone());
    Scene& scene = engine.Scenes().ActiveScene();
    ASSERT_EQ(scene.RootCount(), 6u);
    // The reference to the last root was set before r0's creation hook, although the two were
    // built in different frames.
    EXPECT_EQ(scene.Root(0).GetComponent<Probe>()->peerLabelAtCreate, "r5");
    EXPECT_EQ(Probe::CreationLog().size(), 6u);
}

// No object in the file has id 99, so the reference cannot be resolved. The first root is sound,
// which means the load has already built something when it fails.
TEST_F(SceneLoadTest, BadContentFoundLateInALoadStillReplacesNothing) {
    res.Write(
        "Scenes/LateError.json",
        R"({ "roots": [ { "name": "fine" }, { "name": "bad", "components": [ { "type": "Probe", "peer": { "ref": 99 } } ] } ] })");
    auto& current = SceneObject::Create("current");
    Ref<SceneObject> currentRef(&current);
    // With one root per frame, "fine" and "bad" are built in separate frames; four frames cover
    // the file read, both roots and the failure.
    engine.Scenes().SetLoadBudget(1);
    LogCapture log;
    auto load = engine.Scenes().LoadSceneAsync("LateError");
    Frames(4);
    EXPECT_TRUE(load->IsDone());
    EXPECT_TRUE(load->Failed());
    EXPECT_TRUE(currentRef);
    // The message names the file, object, component and field, so that a content author can find
    // the bad reference.
    EXPECT_TRUE(log.Contains(
        "LateError.json: object \"bad\", component Probe: field 'peer': dangling reference"));
}

}  // namespace
